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

// Every panel field of the state that is set, in no particular order.
QList<ui::ScreenPanel*> allPanels(const AppState& s);

} // namespace ozlet
