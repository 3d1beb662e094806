#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

namespace ui {
class ImageView;
class Label;
class ListView;
} // namespace ui

// The home screen: the RECENTS, CONTACTS and PHONE tabs with the highlight behind the chosen
// one, the refresh control, and below them the band where the contact and phone lists stand.
struct ContactPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit ContactPanel(QWidget* parent = nullptr);

    // The tab band and the list band below it, in design pixels.
    static constexpr int TabTop = 72;
    static constexpr int TabHeight = 40;
    static constexpr int TabWidth = 120;
    static constexpr int ListTop = TabTop + TabHeight;
    static constexpr int ListHeight = 704 - ListTop;
    // Where the highlight stands behind each tab.
    static constexpr int RecentsX = 0;
    static constexpr int ContactsX = 160;
    static constexpr int PhoneX = 320;

    ui::Label* recents = nullptr;
    ui::Label* contacts = nullptr;
    ui::Label* phone = nullptr;
    ui::ImageView* actSelect = nullptr;
    ui::ImageView* Refresh = nullptr;
    ui::ListView* clist = nullptr; // hidden; holds the selected row of dpclist
    ui::Label* cuser = nullptr;    // the user name, set at login; kept hidden
    ui::ImageView* ozletSphere = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ozlet
