#pragma once

#include "screens/im_panel.h"
#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/screen_panel.h"
#include "ui/text_input.h"
#include "ui/touch_pane.h"

namespace ozlet {

// The live group chat: the room's title block over the bubble pane, and the composer at the
// window's foot, above the navigation bar.
struct GroupChatPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    // The column starts below the title block.
    static constexpr int ColumnInset = 100;
    static constexpr int BarTop = 720;

    explicit GroupChatPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("groupChatTab"), parent) {
        setBackground(Qt::white);
        imOutput = make<ui::TouchPane>(QStringLiteral("imOutput"), 0, 0, 480, BarTop);
        imOutput->setTopInset(ColumnInset);
        immc = imOutput->column();
        titleBlock = make<ChatGround>(QStringLiteral("titleBlock"), -2, -2, 484, 94);
        back = make<ui::Button>(QStringLiteral("back"), 4, 24, 56, 56);
        back->hide();
        secureIcon = make<ui::ImageView>(QStringLiteral("secureIcon"), 430, 20, 24, 24);
        etext = make<ui::Label>(QStringLiteral("etext"), 230, 18, 196, 28);
        groupstatus = make<ui::Label>(QStringLiteral("groupstatus"), 230, 18, 196, 28);
        gname = make<ui::Label>(QStringLiteral("gname"), 20, 14, 440, 36);
        mem = make<ui::Label>(QStringLiteral("mem"), 20, 56, 200, 24);
        groupdate = make<ui::Label>(QStringLiteral("groupdate"), 220, 56, 240, 24);
        mbar = make<ChatGround>(QStringLiteral("mbar"), 0, BarTop, 480, 800 - BarTop);
        media = make<ui::Button>(QStringLiteral("media"), 6, 735, 50, 48);
        msg = make<ui::TextInput>(QStringLiteral("msg"), 62, 735, 348, 48);
        send = make<ui::Button>(QStringLiteral("send"), 417, 735, 56, 48);
    }

    ui::TouchPane* imOutput = nullptr; // the bubble pane
    QWidget* immc = nullptr;           // its column
    ChatGround* titleBlock = nullptr;
    ui::Button* back = nullptr; // never shown
    ui::ImageView* secureIcon = nullptr;
    ui::Label* etext = nullptr;
    ui::Label* groupstatus = nullptr; // not used
    ui::Label* gname = nullptr;       // the room's title
    ui::Label* mem = nullptr;         // the member count
    ui::Label* groupdate = nullptr;   // today's date
    ChatGround* mbar = nullptr;       // the composer bar
    ui::Button* media = nullptr;      // opens the more panel
    ui::TextInput* msg = nullptr;     // the line being typed
    ui::Button* send = nullptr;
};

} // namespace ozlet
