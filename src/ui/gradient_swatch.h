#pragma once

#include <QWidget>

namespace ozlet::ui {

// A colour swatch: a vertical gradient from colour 1 at the bottom to colour 2 at the top,
// clicked with a hand cursor. Colours are 24-bit RGB.
class GradientSwatch : public QWidget {
    Q_OBJECT
public:
    GradientSwatch(quint32 color1, quint32 color2, int swatchWidth = 16, int swatchHeight = 16,
                   QWidget* parent = nullptr);

    // Replace a colour and its channels; the swatch is drawn again only by drawSwatch.
    void color1(quint32 rgb);
    void color2(quint32 rgb);
    int red1() const { return m_red1; }
    int green1() const { return m_green1; }
    int blue1() const { return m_blue1; }
    int red2() const { return m_red2; }
    int green2() const { return m_green2; }
    int blue2() const { return m_blue2; }
    quint32 displayedColor() const { return m_displayed; }
    int swatchWidth() const { return m_width; }
    int swatchHeight() const { return m_height; }

    void drawSwatch();

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_red1 = 0, m_green1 = 0, m_blue1 = 0;
    int m_red2 = 0, m_green2 = 0, m_blue2 = 0;
    int m_width = 16;
    int m_height = 16;
    quint32 m_displayed = 0;
    // What drawSwatch last drew; setters leave it alone.
    QColor m_bottom;
    QColor m_top;
    bool m_pressed = false;
};

} // namespace ozlet::ui
