#pragma once

#include <QList>

namespace ozlet {

struct AppState;

namespace ui {
class Stage;
class ScreenPanel;
} // namespace ui

// Makes every screen panel, pop-up and main-window control on the stage, hidden, and stores
// them into their AppState fields; sets s.stage and, when the platform has a clock and timers,
// s.animator. The splash lies above everything, the background below. The screens show their
// own captions (applyCaptions).
void createPanels(AppState& s, ui::Stage& stage);
// createPanels in two steps, for the app's start: the background and the splash, which the
// window shows first, then everything else once it has shown (before the start-up routine).
// The result is the same, stacking included.
void createFirstPanels(AppState& s, ui::Stage& stage);
void createOtherPanels(AppState& s, ui::Stage& stage);

// Every panel field of the state that is set, in no particular order.
QList<ui::ScreenPanel*> allPanels(const AppState& s);

} // namespace ozlet
