// Export template groups: the four built-in groups ("HTML", "XML", "CSV",
// "Print", each with its folder under the program folder) and the user's own,
// kept in "ExportTemplates.dat" (layout ExportTemplatesFormat). Every
// sub-folder of a group's folder is one template, named after the sub-folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/DataConfig.h"

struct TemplateGroup {
    std::string name;
    std::vector<std::string> paths;  // in the order added, no two equal
};

class ExportTemplateList {
public:
    // Starts with the four built-in groups.
    ExportTemplateList();
    ExportTemplateList(const ExportTemplateList&) = delete;
    ExportTemplateList& operator=(const ExportTemplateList&) = delete;

    // Appends the built-in groups with their folders under `programFolder`
    // (ProgramFolder() when empty).
    void AddBuiltInGroups(const std::string& programFolder = std::string());
    // 1 when a group of that name exists (nothing added), else 0.
    int AddGroup(const std::string& name);
    // 0 added, or no such group; 1 when the group already holds the folder.
    int AddPath(const std::string& groupName, const std::string& folder);
    void RemoveGroup(const std::string& name);
    void RemovePath(const std::string& groupName, const std::string& folder);

    // The groups other than the four built-in names, in list order (the
    // export dialog's combo box; it selects the first).
    std::vector<std::string> FillUserGroupCombo() const;
    // Mode 0: the folders of every group of that name; mode 1: the templates
    // in them (a folder that cannot be entered is skipped; the last folder
    // entered stays the current folder); other modes: nothing.
    std::vector<std::string> FillList(const std::string& groupName, int mode) const;
    // "%s\%s" of the first folder of the group holding a sub-folder of exactly
    // that name (it stays the current folder); empty when none does. A folder
    // that cannot be entered is skipped, so every listed template resolves.
    std::string FindTemplate(const std::string& groupName, const std::string& templateName) const;

    int Load(const std::string& path, const FileFormat& format);
    // The same on the text of a file already in memory.
    int LoadText(std::string_view text, const FileFormat& format);
    // Writes the list to `path` ("ExportTemplates.dat" of the data folder). 0 done, 1 failed
    // (message shown, the file left as it was).
    int Save(const std::string& path, const FileFormat& format) const;
    int BuildText(const FileFormat& format, std::string& text) const;
    // Empties the list completely (no built-in groups).
    void Clear() { groups_.clear(); }

    const std::vector<TemplateGroup>& Groups() const { return groups_; }
    const TemplateGroup* FindGroup(const std::string& name) const;

private:
    TemplateGroup* FindGroupMutable(const std::string& name);
    void ParseRecord(std::string_view text, const FileFormat& format, const std::vector<int>& slots);
    std::vector<TemplateGroup> groups_;
};

extern ExportTemplateList ExportTemplates;
