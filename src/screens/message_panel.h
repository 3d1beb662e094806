/*
 * Lays out a message box in one 400-pixel column: title, text, then two buttons side by side.
 * Texts and captions are left to the code that uses the panel.
 */
#pragma once

#include "ui/button.h"
#include "ui/label.h"
#include "ui/screen_panel.h"
#include "ui/theme.h"

namespace ozlet {

// An older in-app message panel, only ever hidden: a title, the text, Ok and a second button.
struct MessagePanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit MessagePanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("messageTab"), parent) {
        messageTitleTxt = make<ui::Label>(QStringLiteral("messageTitleTxt"), 40, 250, 400, 50);
        messageTitleTxt->setFormat(ui::arialFormat(24, true, ui::TitleNavy));
        outputmsg = make<ui::Label>(QStringLiteral("outputmsg"), 40, 310, 400, 170);
        outputmsg->setFormat(
            ui::arialFormat(20, false, ui::BodyGrey, Qt::AlignLeft | Qt::AlignTop));
        // Long messages break at the label's 400-pixel width; top alignment keeps short ones
        // directly under the title.
        outputmsg->setWordWrap(true);
        // The pair fills the column exactly: 192 + 16 gap + 192 = 400, so widening one button
        // means narrowing the other.
        msgLink = make<ui::Button>(QStringLiteral("msgLink"), 40, 500, 192, 64);
        msgOK = make<ui::Button>(QStringLiteral("msgOK"), 248, 500, 192, 64);
    }

    ui::Button* msgOK = nullptr;
    ui::Button* msgLink = nullptr;
    ui::Label* messageTitleTxt = nullptr;
    ui::Label* outputmsg = nullptr;
};

} // namespace ozlet
