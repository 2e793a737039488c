#pragma once

#include <QString>

// True when the text holds a kana or a CJK ideograph, which no English text of the suite has.
inline bool japanese(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x3040 && c.unicode() <= 0x9fff) return true;
    return false;
}
