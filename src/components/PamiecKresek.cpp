#include "PamiecKresek.h"

#include <QPen>
#include <algorithm>
#include <cmath>

namespace {

constexpr QRgb Tlo = 0xFF000000;
constexpr QRgb Kreska = 0xFFFFFFFF;

/// Whether spans filled in the pen's colour give the pixels the painter would set.
bool wiernaWypelnieniu(const QPainter& p, const QImage& obraz)
{
    const QPen& pioro = p.pen();
    return (obraz.format() == QImage::Format_RGB32 || obraz.format() == QImage::Format_ARGB32_Premultiplied)
        && obraz.devicePixelRatio() == 1.0 && pioro.style() == Qt::SolidLine
        && pioro.brush().style() == Qt::SolidPattern && pioro.color().alpha() == 255
        && !p.testRenderHint(QPainter::Antialiasing)
        && (p.compositionMode() == QPainter::CompositionMode_SourceOver
            || p.compositionMode() == QPainter::CompositionMode_Source)
        && p.opacity() == 1.0 && !p.hasClipping() && p.deviceTransform().isIdentity();
}

}  // namespace

void PamiecKresek::Rysuj(QPainter& p, int miejsce, const QPoint* punkty, int liczba)
{
    QPaintDevice* urzadzenie = p.device();
    QImage* obraz = urzadzenie && urzadzenie->devType() == QInternal::Image ? static_cast<QImage*>(urzadzenie)
                                                                            : nullptr;
    // Writing into a shared picture would detach it from under the painter.
    if (miejsce < 0 || miejsce >= LiczbaMiejsc || liczba < 2 || !obraz || !obraz->isDetached()
        || !wiernaWypelnieniu(p, *obraz)) {
        p.drawPolyline(punkty, liczba);
        return;
    }
    Miejsce& m = miejsca_[static_cast<std::size_t>(miejsce)];
    const QPen& pioro = p.pen();
    const Ksztalt k{pioro.widthF(),     pioro.capStyle(), pioro.joinStyle(),
                    pioro.miterLimit(), obraz->size(),    obraz->format()};
    const bool taSama = m.widziana && m.ksztalt == k && m.punkty.size() == static_cast<std::size_t>(liczba)
        && std::equal(m.punkty.begin(), m.punkty.end(), punkty);
    if (!taSama) {
        // A line that changes every frame (a turning box) is stroked once each time, never twice.
        m.punkty.assign(punkty, punkty + liczba);
        m.ksztalt = k;
        m.widziana = true;
        m.zebrana = false;
        m.odcinki.clear();
        p.drawPolyline(punkty, liczba);
        return;
    }
    if (!m.zebrana)
        zbierz(m, pioro, *obraz);
    const QRgb kolor = qPremultiply(pioro.color().rgba());
    for (const auto& o : m.odcinki) {
        auto* wiersz = reinterpret_cast<QRgb*>(obraz->scanLine(o.y));
        std::fill(wiersz + o.x0, wiersz + o.x1, kolor);
    }
}

void PamiecKresek::zbierz(Miejsce& m, const QPen& pioro, const QImage& wzor)
{
    if (brudnopis_.size() != wzor.size() || brudnopis_.format() != wzor.format())
        brudnopis_ = QImage(wzor.size(), wzor.format());
    const int W = brudnopis_.width(), H = brudnopis_.height();
    // A stroke reaches half its width past each segment, a mitred corner up to the miter limit.
    // Each row is cleared and read only where a segment's box, so widened, crosses it: a line of
    // a few hundred short steps touches a narrow band of each row, not its whole bounding box.
    const bool skos = pioro.joinStyle() == Qt::MiterJoin || pioro.joinStyle() == Qt::SvgMiterJoin;
    const int zapas =
        static_cast<int>(std::ceil(pioro.widthF() * (skos ? std::max<qreal>(1, pioro.miterLimit()) : 1))) + 2;
    zakresy_.assign(static_cast<std::size_t>(H), {W, -1});
    for (std::size_t i = 0; i < m.punkty.size(); ++i) {
        const QPoint a = m.punkty[i], b = m.punkty[i + 1 < m.punkty.size() ? i + 1 : i];
        const int l = std::max(std::min(a.x(), b.x()) - zapas, 0), r = std::min(std::max(a.x(), b.x()) + zapas, W - 1);
        const int g = std::max(std::min(a.y(), b.y()) - zapas, 0), d = std::min(std::max(a.y(), b.y()) + zapas, H - 1);
        if (l > r)
            continue;
        for (int y = g; y <= d; ++y) {
            auto& z = zakresy_[static_cast<std::size_t>(y)];
            z.first = std::min(z.first, l);
            z.second = std::max(z.second, r);
        }
    }
    m.odcinki.clear();
    m.zebrana = true;
    for (int y = 0; y < H; ++y) {
        const auto [l, r] = zakresy_[static_cast<std::size_t>(y)];
        if (l <= r) {
            auto* wiersz = reinterpret_cast<QRgb*>(brudnopis_.scanLine(y));
            std::fill(wiersz + l, wiersz + r + 1, Tlo);
        }
    }
    {
        QPainter q(&brudnopis_);
        QPen biale = pioro;
        biale.setColor(QColor::fromRgb(Kreska));
        q.setPen(biale);
        q.drawPolyline(m.punkty.data(), static_cast<int>(m.punkty.size()));
    }
    for (int y = 0; y < H; ++y) {
        const auto [l, r] = zakresy_[static_cast<std::size_t>(y)];
        const auto* wiersz = reinterpret_cast<const QRgb*>(brudnopis_.constScanLine(y));
        int x = l;
        while (x <= r) {
            if (wiersz[x] == Tlo) {
                ++x;
                continue;
            }
            const int x0 = x;
            while (x <= r && wiersz[x] != Tlo)
                ++x;
            m.odcinki.push_back({y, x0, x});
        }
    }
}
