// The closing messages of the mass runs that passed something over or met
// failures: what was done, and each film or file with its reason.
#include <string>
#include <vector>

#include "retrieval/MassOperation.h"

const char* const kAlreadyInListReason = "already in the list";
const char* const kNotAVideoFileReason = "not a video file";
const char* const kImportCancelledReason = "the import was cancelled";

namespace {

std::string Films(size_t count) { return std::to_string(count) + (count == 1 ? " film" : " films"); }

// "\n\n<heading>" and a line for each item, "name (reason)"; after
// kSummaryNames of them, how many more there are.
void AppendNamed(std::string& text, const char* heading, const std::vector<NamedReason>& items)
{
    if (items.empty()) return;
    text += "\n\n";
    text += heading;
    for (size_t i = 0; i < items.size() && i < kSummaryNames; ++i)
        text += "\n" + items[i].name + " (" + items[i].reason + ")";
    if (items.size() > kSummaryNames) text += "\n... and " + std::to_string(items.size() - kSummaryNames) + " more";
}

}  // namespace

std::string MassImportSummary(const MassImportOutcome& outcome)
{
    std::string text = "Import complete: " + Films(outcome.added.size()) + " added.";
    AppendNamed(text, "Not imported:", outcome.passedOver);
    AppendNamed(text, "IMDb information not retrieved:", outcome.failed);
    return text;
}

std::string MassUpdateSummary(int updated, const std::vector<NamedReason>& failed, bool cancelled)
{
    std::string text = cancelled ? "Mass IMDb update cancelled: " : "Mass IMDb update completed: ";
    text += Films(static_cast<size_t>(updated < 0 ? 0 : updated)) + " updated, " + std::to_string(failed.size()) +
            " failed.";
    AppendNamed(text, "These films could not be updated:", failed);
    return text;
}
