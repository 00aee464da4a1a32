// The program folder: the running program's folder, ending in '\'. The
// built-in template folders, the main ini, "Profiles" and Setwright lie in it.
#pragma once

#include <string>

// The folder of the module path, up to and including its last '\' (empty
// when the module path cannot be had), unless tests have set another.
std::string ProgramFolder();
// Tests: runs everything against a folder of their own; empty restores the
// module's folder. A missing trailing '\' is added.
void SetProgramFolderForTests(const std::string& folder);
