#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

namespace ui {
class ImageView;
class Label;
class ProgressBar;
} // namespace ui

// The splash: the first thing shown, until the login screen takes over. It carries the
// progress bar with its text and the four lock pieces.
struct SHSplashPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit SHSplashPanel(QWidget* parent = nullptr);

    ui::ImageView* logo = nullptr;
    ui::Label* splashTitle = nullptr;
    ui::Label* splashSub = nullptr;
    ui::ProgressBar* lprogress = nullptr;
    ui::Label* lprogressTxt = nullptr;
    ui::ImageView* sli1 = nullptr;
    ui::ImageView* sli2 = nullptr;
    ui::ImageView* sli3 = nullptr;
    ui::ImageView* secdotline = nullptr;
};

} // namespace ozlet
