#pragma once

#include <QString>

namespace ozlet {

// The smiley table's and the animated emoticon table's rows: the text code and its picture.
namespace emoticonfield {
inline const QString Code = QStringLiteral("Code");
inline const QString Image = QStringLiteral("Image");
} // namespace emoticonfield

} // namespace ozlet
