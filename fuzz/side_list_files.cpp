// Fuzzes the readers of "BrokenLink.dat", "Trailer.dat" and
// "ExportTemplates.dat": any bytes as the file under several layouts (the
// first byte picks the layout, the second the file); what was read must
// write, and read back to the same text.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "fuzz/SideFuzzLayouts.h"
#include "platform/files.h"
#include "store/BrokenLinkList.h"
#include "store/ExportTemplateList.h"
#include "store/TrailerList.h"

namespace {

// The file's text written where the reader loads it from.
const std::string& ScratchFile()
{
    static const std::string path = "/tmp/fs-fuzz-side-" + std::to_string(::getpid()) + ".dat";
    return path;
}

template <class List>
void LoadAndCheckReadsBack(const std::string& text, const FileFormat& format)
{
    if (!files::WriteWholeFile(ScratchFile(), text)) return;
    List first;
    first.Load(ScratchFile(), format);
    std::string written;
    Check(first.BuildText(format, written) == 0);
    Check(files::WriteWholeFile(ScratchFile(), written));
    List second;
    second.Load(ScratchFile(), format);
    std::string again;
    second.BuildText(format, again);
    Check(again == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    fuzz_support::SilenceMessageBoxes();
    std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    switch (data[1] % 3) {
    case 0:
        side_fuzz::BuildLayout(BrokenLinkFormat, data[0], {"MovieNumber"}, {"0"});
        LoadAndCheckReadsBack<BrokenLinkList>(text, BrokenLinkFormat);
        break;
    case 1:
        side_fuzz::BuildLayout(TrailerFormat, data[0], {"TrailerID", "TrailerPath"}, {"0", "NULL"});
        LoadAndCheckReadsBack<TrailerList>(text, TrailerFormat);
        break;
    default:
        side_fuzz::BuildLayout(ExportTemplatesFormat, data[0], {"TemplateGroup", "TemplatePath"}, {"x", "NULL"});
        LoadAndCheckReadsBack<ExportTemplateList>(text, ExportTemplatesFormat);
        break;
    }
    files::Delete(ScratchFile());
    return 0;
}
