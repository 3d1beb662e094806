#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

namespace ui {
class Button;
class Label;
} // namespace ui

// One conversation's lines with check boxes, over every other screen.
struct LogsdeletePanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit LogsdeletePanel(QWidget* parent = nullptr);

    static constexpr int kListX = 10;
    static constexpr int kListY = 100;
    static constexpr int kListWidth = 480;
    static constexpr int kListHeight = 690;
    static constexpr int kRowHeight = 90;

    ui::Label* dctitle = nullptr;
    ui::Label* dcname = nullptr;
    ui::Button* DeleteAll = nullptr;
    ui::Button* DeleteSelected = nullptr;
    ui::Button* back = nullptr;
    ui::Label* backTxt = nullptr;
};

} // namespace ozlet
