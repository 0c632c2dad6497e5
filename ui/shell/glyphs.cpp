#include "ui/shell/glyphs.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

static void InitResources() {
  Q_INIT_RESOURCE(kvor);
  Q_INIT_RESOURCE(application);
}

namespace kvor::ui {

namespace {

QPixmap Rendered(const QString& resource, QSize size) {
  InitResources();
  QSvgRenderer renderer(resource);
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  if (renderer.isValid()) {
    QPainter painter(&image);
    renderer.render(&painter);
  }
  return QPixmap::fromImage(image);
}

}  // namespace

QPixmap GlyphPixmap(const QString& name, QSize size) {
  return Rendered(QStringLiteral(":/glyphs/%1.svg").arg(name), size);
}

QIcon ApplicationIcon() {
  QIcon icon;
  for (int side : {16, 24, 32, 48, 64, 128})
    icon.addPixmap(Rendered(QStringLiteral(":/kvor2014.svg"), QSize(side, side)));
  return icon;
}

}  // namespace kvor::ui
