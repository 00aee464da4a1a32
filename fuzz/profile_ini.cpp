// Fuzzes the readers of the main ini ("Frameshelf.ini") and of a profile's
// ini: any bytes as either file. The main ini gives one of its three forms
// and a name that is part of its first line; the profile ini a skin name
// within the limit asked for.
#include <unistd.h>

#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/files.h"
#include "store/ProfileIni.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    MainIni ini = ParseMainIni(text);
    Check(ini.kind == MainIniKind::NoProfiles || ini.kind == MainIniKind::NoDefault ||
          ini.kind == MainIniKind::Default);
    if (ini.kind != MainIniKind::Default) Check(ini.profileName.empty());
    Check(ini.profileName.find('\n') == std::string::npos && text.find(ini.profileName) != std::string::npos);
    if (!ini.profileName.empty()) MainIniNamesProfile(text, ini.profileName);

    static const std::string path = "/tmp/fs-fuzz-profile-" + std::to_string(::getpid()) + ".ini";
    if (!files::WriteWholeFile(path, text)) return 0;
    for (size_t limit : {size_t(0), size_t(1), size_t(99), size_t(255)}) {
        std::string skin;
        if (ReadProfileSkin(path, skin, limit)) Check(skin.size() <= limit);
    }
    files::Delete(path);
    return 0;
}
