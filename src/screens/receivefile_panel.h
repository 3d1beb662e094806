#pragma once

#include "ui/screen_panel.h"

class QScrollArea;

namespace ozlet {

namespace ui {
class Button;
class ImageView;
class Label;
class ProgressBar;
} // namespace ui

// The receive-file window: the sender, the file and its state, the progress, the picture area
// and the buttons, over the whole window.
struct ReceivefilePanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit ReceivefilePanel(QWidget* parent = nullptr);

    // The picture area shows a received picture at this size.
    static constexpr int PictureW = 480;
    static constexpr int PictureH = 515;

    ui::Label* receiveFromCap = nullptr;
    ui::Label* receiveFrom = nullptr; // the sender
    ui::Label* receiveFileCap = nullptr;
    ui::Label* receiveFileName = nullptr; // the file's name, later its state
    ui::ProgressBar* receivefileProgress = nullptr;
    QScrollArea* rfOutput = nullptr;
    ui::ImageView* immc = nullptr; // the picture inside rfOutput
    ui::Button* getFile = nullptr;
    ui::Button* downloadFile = nullptr;
    ui::Button* cancelFile = nullptr;
    ui::Button* closeFile = nullptr;
    QString receiveFileURL; // the file's URL
    QString receiveFileID;  // the server's record id
};

} // namespace ozlet
