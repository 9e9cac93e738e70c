// The Linux desktop: pictures drawn from their SVG sources, the layout's font by its metric twin.
#include "toolkit/Platform.h"

#include <QSvgRenderer>

namespace tarnivel::toolkit {

// "MS Sans Serif" is not on Linux; Liberation Sans is its nearest metric-friendly face.
QString layoutFontFamily() { return QStringLiteral("Liberation Sans"); }

struct Picture::Source {
    QSvgRenderer renderer;
};

Picture::Picture(const QString& resource) : source_(new Source) { source_->renderer.load(resource); }

Picture::~Picture() = default;

QSizeF Picture::defaultSize() const { return source_->renderer.defaultSize(); }

void Picture::render(QPainter& painter, const QRectF& target) const {
    source_->renderer.render(&painter, target);
}

QIcon pictureIcon(const QString& resource) { return QIcon(resource); }

}  // namespace tarnivel::toolkit
