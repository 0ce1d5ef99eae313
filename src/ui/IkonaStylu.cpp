#include "IkonaStylu.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <optional>

namespace {

// Hands every request to the style's icon, which it asks for at the first request.
class SilnikIkonyStylu : public QIconEngine
{
public:
    SilnikIkonyStylu(QStyle::StandardPixmap obraz, QStyle* styl) : m_obraz(obraz), m_styl(styl) { }

    void paint(QPainter* malarz, const QRect& prostokat, QIcon::Mode tryb, QIcon::State stan) override
    {
        ikona().paint(malarz, prostokat, Qt::AlignCenter, tryb, stan);
    }
    // The asked size is already in device pixels: the style's icon is asked at ratio 1.
    QPixmap pixmap(const QSize& rozmiar, QIcon::Mode tryb, QIcon::State stan) override
    {
        return ikona().pixmap(rozmiar, 1.0, tryb, stan);
    }
    QSize actualSize(const QSize& rozmiar, QIcon::Mode tryb, QIcon::State stan) override
    {
        return ikona().actualSize(rozmiar, tryb, stan);
    }
    QList<QSize> availableSizes(QIcon::Mode tryb, QIcon::State stan) override
    {
        return ikona().availableSizes(tryb, stan);
    }
    QString iconName() override { return ikona().name(); }
    QIconEngine* clone() const override { return new SilnikIkonyStylu(*this); }

private:
    const QIcon& ikona()
    {
        if (!m_ikona)
            m_ikona = (m_styl ? m_styl.data() : QApplication::style())->standardIcon(m_obraz);
        return *m_ikona;
    }

    QStyle::StandardPixmap m_obraz;
    QPointer<QStyle> m_styl;
    std::optional<QIcon> m_ikona;
};

}  // namespace

QIcon IkonaStylu(QStyle::StandardPixmap obraz, QStyle* styl)
{
    return QIcon(new SilnikIkonyStylu(obraz, styl));
}
