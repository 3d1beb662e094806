#pragma once

#include <QPointer>

#include "ui/screen_panel.h"

class QNetworkReply;

namespace ozlet {

class VideoView;

namespace ui {
class Button;
class ImageView;
class ProgressBar;
} // namespace ui

// The full-screen picture and video viewer.
struct FullscreenPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit FullscreenPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("fullscreenTab"), parent) {}

    ui::ImageView* FSPic = nullptr;
    ui::ProgressBar* picProgress = nullptr;
    VideoView* fsvplayer = nullptr; // a scene item above the panel
    ui::Button* FSClose = nullptr;
    ui::Button* FSPlay = nullptr;
    ui::Button* FSStop = nullptr;
    // The picture download in flight, if any.
    QPointer<QNetworkReply> picReply;
};

} // namespace ozlet
