#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace kvor::ui {

// The picture `name` of the program's resources (":/glyphs/<name>.svg") drawn at `size`.
QPixmap GlyphPixmap(const QString& name, QSize size);

// The program's icon, the one its desktop entry shows.
QIcon ApplicationIcon();

}  // namespace kvor::ui
