#pragma once

#include <QWidget>

namespace ozlet {

namespace ui {
class ImageView;
class Label;
class Stage;
} // namespace ui

// A head floating over the screens: a 64 by 64 picture at its origin, or the user's name when
// there is no picture, on a white disc of radius 34 that leaves a ring around the picture.
// The group head carries the groups icon in front and never shows a picture.
class UnreadHead : public QWidget {
    Q_OBJECT
public:
    static constexpr int Side = 64;
    static constexpr int RingRadius = 34;
    static constexpr int MaskRadius = 32;

    explicit UnreadHead(const QString& name, bool group = false, QWidget* parent = nullptr);

    // Puts the head on the stage, hidden, with its white disc behind it.
    void placeOn(ui::Stage& stage);
    bool isGroupHead() const { return groups != nullptr; }

    ui::Label* uname = nullptr;
    ui::Label* unum = nullptr;
    ui::ImageView* uicon = nullptr;
    ui::ImageView* avatar = nullptr;
    // The group head's icon; null on a user's head.
    ui::ImageView* groups = nullptr;

Q_SIGNALS:
    void released();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace ozlet
