// The texts of Setwright's questions and warning, as the user reads them;
// the planner tests and the dialog tests check the same boxes.
#pragma once

namespace setwright_texts {

inline const char* const kCreateQuestion = "Create profile?";
inline const char* const kDefaultQuestion =
    "Would you like to set this is as your default profile? If this is your only profile you MUST set this as you "
    "default profile or the program WILL NOT RUN.";
inline const char* const kAnotherQuestion = "Profile successfully created. Would you like to create another profile?";
inline const char* const kCancelWarning =
    "You have not created a default profile.  If you choose to cancel this setup now you will not be able to run "
    "Frameshelf.  Cancel anyway?";

}  // namespace setwright_texts
