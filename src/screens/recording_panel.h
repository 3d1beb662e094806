#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The recording screen. Its controls come with the feature that owns the screen.
struct RecordingPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit RecordingPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("recordingTab"), parent) {}
};

} // namespace ozlet
