#pragma once

#include "CandidateList.h"
#include "Clock.h"
#include "EventTap.h"
#include "InputChannel.h"
#include "InputSources.h"
#include "KeySynthesizer.h"
#include "LoginItem.h"
#include "Pasteboard.h"
#include "Permissions.h"
#include "Scheduler.h"
#include "Screens.h"
#include "UserDefaults.h"
#include "Workspace.h"

namespace quorvel {

class Accessibility;

// Every capability of the desktop the program uses. One backend fills it at start-up (the
// real desktop, or the fake one in tests) and it is handed to components by reference; it
// outlives all of them.
struct Platform {
    EventTap& eventTap;
    KeySynthesizer& keySynthesizer;
    Accessibility& accessibility;
    Workspace& workspace;
    Pasteboard& pasteboard;
    Screens& screens;
    UserDefaults& userDefaults;
    LoginItem& loginItem;
    Permissions& permissions;
    Clock& clock;
    Scheduler& scheduler;
    // The input-method channel, where the desktop has one running; the keyboard hook's
    // pieces above serve the fields it does not.
    InputChannel* inputMethod = nullptr;
    // The input method's own candidate list, on desktops where our popup window cannot
    // stand at the caret (Wayland).
    CandidateList* candidateList = nullptr;
    // Where the user turns the input method on, and which channel serves now; null where
    // the program was put together without it.
    InputSources* inputSources = nullptr;
};

} // namespace quorvel
