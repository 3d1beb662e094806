#pragma once

#include <QCheckBox>

#include "ui/text_format.h"

namespace ozlet::ui {

// A check box with a caption in a TextFormat.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr);

    void setCaption(const QString& text) { setText(text); }
    QString caption() const { return text(); }
    void setFormat(const TextFormat& format);
    const TextFormat& format() const { return m_format; }

private:
    TextFormat m_format;
};

} // namespace ozlet::ui
