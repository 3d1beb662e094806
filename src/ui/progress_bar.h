#pragma once

#include <QColor>
#include <QWidget>

#include "ui/theme.h"

namespace ozlet::ui {

// A flat progress bar: value from 0 to maximum, filled left to right.
class ProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent = nullptr);

    void setProgress(double value, double maximum);
    double value() const { return m_value; }
    double maximum() const { return m_max; }
    void setColors(const QColor& bar, const QColor& track);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_value = 0;
    double m_max = 100;
    QColor m_bar = BrandBlue;
    QColor m_track{0xDD, 0xE6, 0xEF};
};

} // namespace ozlet::ui
