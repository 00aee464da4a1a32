// Whole folder trees: deleting one and copying one into an existing folder.
// Neither follows a symbolic link or junction: the link itself is removed or
// copied, so nothing outside the tree is ever touched.
#pragma once

#include <string>

// Deletes the folder with everything in it. The folder is absolute or
// relative to the current folder. 0 done, 1 failed (no message); a file that
// cannot be deleted leaves the folder in place and gives 1.
int DeleteFolderTree(const std::string& folder);

// Copies everything inside `source` into the existing folder `target`,
// overwriting files of the same name. 0 done, 1 failed (no message).
int CopyFolderTree(const std::string& source, const std::string& target);
