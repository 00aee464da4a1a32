// This copy's claim on the profile it has open (platform/claim.h): taken at
// start-up and by a profile switch, so that one profile is open in one
// running copy at a time, while copies on other profiles run beside it.
#pragma once

#include <string>

#include "platform/ui.h"

// "The profile \"<name>\" is already open in another running Frameshelf."
std::string ProfileOpenElsewhereText(const std::string& profileName);

// 0: this copy holds the claim on the profile folder now (or held it
// already) and has let go of the one it held before; 1: another running
// copy has that folder open, and nothing changed. A claim the system cannot
// give at all lets the copy run, unclaimed.
int ClaimProfileFolder(const std::string& profileFolder);

// Whether another running copy has the folder open; takes nothing.
bool ProfileFolderOpenElsewhere(const std::string& profileFolder);

// A start's claim on its profile: 0 taken, the start goes on; 1 another copy
// has the profile open, and the start ends: that copy's window has been
// brought forward, or, when it shows none within `waitMs` (it is still
// starting, or closing and never lets go), the message has been shown. A
// copy that lets go meanwhile leaves the claim to this one.
int ClaimProfileAtStart(const std::string& profileName, const std::string& profileFolder, int waitMs);

// The main window that a later start on this copy's profile brings forward.
void PublishProfileWindow(ui::Window window);

// Lets go of this copy's claim (tests; a copy's end lets go by itself).
void ReleaseProfileClaim();
