// Lays out an installation of an older version for the whole-program tests,
// as tests/support/OlderInstallations.h describes each case:
//   make_older_installation CASE FOLDER
// CASE is a case's golden name ("single-user-older-layout"), FOLDER a folder
// that does not exist yet. Exit 2 on a wrong call.
#include <cstdio>
#include <string>

#include "platform/files.h"
#include "tests/support/OlderInstallations.h"

int main(int argc, char** argv)
{
    older_install::Case which;
    if (argc != 3 || !older_install::CaseNamed(argv[1], which)) {
        std::fprintf(stderr, "usage: make_older_installation CASE FOLDER\n");
        return 2;
    }
    std::string folder = argv[2];
    if (!files::MakeFolder(folder)) {
        std::fprintf(stderr, "cannot make %s\n", folder.c_str());
        return 2;
    }
    older_install::Make(which, folder);
    return 0;
}
