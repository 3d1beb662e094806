#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>

#include "ui/text_format.h"

namespace ozlet::ui {

// A touch button: a skin for each of up, over and down, an optional icon and a caption, all
// multiplied by an optional tint. Press and release count as touch down and up; pressed(),
// released() and clicked() come from QAbstractButton. Without skins it draws a rounded plate
// in the tint (or grey). Tab reaches it (a click does not take the focus); while it has the
// focus it shows a ring, and Space or Enter presses it.
class Button : public QAbstractButton {
    Q_OBJECT
    // Turns the drawing about the centre (a button inside a panel has no stage item to turn).
    Q_PROPERTY(double paintRotation READ paintRotation WRITE setPaintRotation)
public:
    explicit Button(QWidget* parent = nullptr);

    void setSkins(const QString& up, const QString& over = QString(),
                  const QString& down = QString());
    void setIconPath(const QString& path);
    QString iconPath() const { return m_icon; }
    QString skinUp() const { return m_up; }
    // Where the icon goes inside the button (design pixels); empty centres it at 60% height.
    void setIconRect(const QRect& rect);
    // An invalid colour removes the tint.
    void setTint(const QColor& tint);
    void setTint(quint32 rgb) { setTint(QColor::fromRgb(rgb)); }
    QColor tint() const { return m_tint; }
    // The tint applies to the caption as well unless told otherwise.
    void setTintCaption(bool on);

    void setCaption(const QString& text) { setText(text); }
    QString caption() const { return text(); }
    void setFormat(const TextFormat& format);
    const TextFormat& format() const { return m_format; }

    QSize sizeHint() const override;
    double paintRotation() const { return m_rotation; }
    void setPaintRotation(double degrees);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_up, m_over, m_down, m_icon;
    QRect m_iconRect;
    QColor m_tint;
    bool m_tintCaption = false;
    bool m_hover = false;
    double m_rotation = 0;
    TextFormat m_format;
};

} // namespace ozlet::ui
