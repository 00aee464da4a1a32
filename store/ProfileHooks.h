// The steps of a profile switch and a restore that belong to the main
// window: the window layer fills these hooks once at start-up; tests record
// the calls. An empty hook is skipped.
#pragma once

#include <functional>
#include <string>

#include "platform/ui.h"

struct ProfileHooks {
    // App.profileName becomes this name.
    std::function<void(const std::string& name)> setProfileName;
    // Skin::Apply on CurrentSkin, from the current skin to this one (the
    // name read from the new profile's ini; empty when it cannot be read).
    std::function<void(const std::string& skinName)> applySkin;
    // Shows the main list: App.view = ViewMainList, App.listTitle "Main Movie
    // List", the list box refilled from MainMovieList in App.sortKey and
    // App.sortOrder, UpdateListStatus, the main list checked in the view
    // menu and the other views unchecked; with `focus` the list box also
    // takes the focus (restore).
    std::function<void(bool focus)> showMainList;
    // The owner of the restore's message boxes (App.mainWindow).
    std::function<ui::Window()> mainWindow;
};

void SetProfileHooks(ProfileHooks hooks);
const ProfileHooks& GetProfileHooks();
