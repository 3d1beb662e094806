#pragma once

#include <QLabel>
#include <QString>

#include "ui/text_format.h"

namespace ozlet::ui {

// A text in a TextFormat. Plain text by default, so a peer's name or a server text is never
// drawn as markup; setHtml is for the app's own texts only. pressed() and released() make it
// tappable (captions that move the focus, text links).
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);

    // Plain text (hides QLabel::setText, which could guess markup).
    void setText(const QString& text);
    // The app's own simple HTML.
    void setHtml(const QString& html);
    bool isHtml() const { return textFormat() == Qt::RichText; }

    void setFormat(const TextFormat& format);
    const TextFormat& format() const { return m_format; }

    // One line that ends in an ellipsis where the text is wider than the label, instead of
    // wrapping onto the next (plain text only).
    void setElided(bool on);
    bool isElided() const { return m_elided; }

    // Artwork drawn under the text across the whole label (a bar's background); "" for none.
    void setBackdrop(const QString& skin);

    // A text link that the keyboard reaches: Tab stops on it, a ring shows while it has the
    // focus, and Space or Enter taps it (pressed, then released).
    void setTabStop(bool on);

Q_SIGNALS:
    void pressed();
    void released();

private:
    bool tappable() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TextFormat m_format;
    QString m_backdrop;
    bool m_elided = false;
};

// Applies a text style to any widget: font, colour (when the style sets one) and, for labels
// and inputs, the alignment.
void applyFormat(QWidget* widget, const TextFormat& format);

} // namespace ozlet::ui
