// The map chart's 3D view: turning the box towards a point of the turn buttons, the box's frame
// with its scales in the static picture and its front edges over the surfaces.

#include "TWykres3D.h"

#include "AdresyNastaw.h"

#include "ArytmetykaWykresu.h"
#include "TWykres3DRysowanie.h"

#include <QPainter>
#include <algorithm>

using namespace GeometriaWykresu;
using namespace RysowanieWykresu;
using Rzecz = ArytmetykaWykresu::Rzecz;

void TWykres3D::ustawCelObrotu(int x, int y)
{
    // Nothing happens unless CelObrotu finds a target for the point. Only then is the model's
    // target set and obrot_ started.
    if (const auto cel = CelObrotu(x, y, width())) {
        model_.UstawCelObrotu(cel->first, cel->second);
        obrot_.start();
    }
}

void TWykres3D::rysujRamke3D(QPainter& p)
{
    // The walls come first so the scales and buttons draw on top of them.
    rysujSciany3D(p);
    rysujPrzyciskiObrotu(p);
    rysujSkaleCzasu3D(p);
    rysujSkaleObciazenia3D(p);
    rysujSkaleObrotow3D(p);
    // A nonzero Algorytm shows the mixture scale in place of the multiplier scale.
    if (nastawa(AdresNastawy::Algorytm) != 0) {
        rysujSkaleMieszanki(p);
        return;
    }
    rysujSkaleMnoznika3D(p);
}

void TWykres3D::rysujSciany3D(QPainter& p)
{
    const int a = model_.Azymut();
    // The box spans ±U, ±Vh and ±zakresX_/2 in (u, v, w), projected through rz.
    const double Wh = zakresX_ / 2.0;
    const auto czworokat = [&](std::array<std::array<double, 3>, 4> q) {
        QPoint pts[4];
        for (int i = 0; i < 4; ++i)
            pts[i] = rz(q[i][0], q[i][1], q[i][2]);
        p.drawPolygon(pts, 4);
    };
    pioro(p, Szary);
    p.setBrush(Blekit);
    // The azimuth picks which of the two v-walls is drawn: v = -Vh above 45, v = +Vh at 45 or
    // below. The walls at w = -Wh and u = U are always drawn.
    if (a > 45)
        czworokat({{{-U, -Vh, -Wh}, {U, -Vh, -Wh}, {U, -Vh, Wh}, {-U, -Vh, Wh}}});
    czworokat({{{-U, -Vh, -Wh}, {-U, Vh, -Wh}, {U, Vh, -Wh}, {U, -Vh, -Wh}}});
    czworokat({{{U, -Vh, -Wh}, {U, Vh, -Wh}, {U, Vh, Wh}, {U, -Vh, Wh}}});
    if (a <= 45)
        czworokat({{{-U, Vh, -Wh}, {U, Vh, -Wh}, {U, Vh, Wh}, {-U, Vh, Wh}}});
}

void TWykres3D::rysujPrzyciskiObrotu(QPainter& p)
{
    const int W = statyczny_.width();
    const int a = model_.Azymut(), e = model_.Elewacja();
    const QColor twarz = palette().color(QPalette::Button);
    p.setBrush(twarz);
    // This paints the raised panel behind the 3D, <, > and 2D labels, with a lighter top-left edge
    // and a darker bottom-right edge.
    p.drawRect(prostokat(W - PrzyciskiObrotuLewy, PrzyciskiObrotuGora, W - PrzyciskiObrotuPrawy, PrzyciskiObrotuDol));
    pioro(p, twarz.lighter(104), 3);
    p.drawLine(W - 54, 8, W - 7, 8);
    p.drawLine(W - 54, 8, W - 54, 54);
    pioro(p, twarz.darker(104), 3);
    p.drawLine(W - 53, 54, W - 7, 54);
    p.drawLine(W - 7, 8, W - 7, 54);
    p.setPen(palette().color(QPalette::WindowText));
    tekst(p, W - 36, 10, QStringLiteral("3D"));
    tekst(p, W - 52, 24, QStringLiteral("<"));
    tekst(p, W - 16, 24, QStringLiteral(">"));
    tekst(p, W - 36, 39, QStringLiteral("2D"));
    pioro(p, QColor(0, 128, 0), 3);
    p.setBrush(QColor(0, 128, 0));
    // The green marker moves right with azimuth and up with elevation, half a pixel per unit.
    // Example: a = 90, e = 0 puts it from W - 11 to W - 8 across and 55 to 58 down.
    p.drawRect(prostokat(W - 56 + a / 2, 55 - e / 2, W - 53 + a / 2, 58 - e / 2));
}

void TWykres3D::rysujSkaleCzasu3D(QPainter& p)
{
    const int a = model_.Azymut();
    const bool obie = zazn(7) && zazn(8);
    const auto& t = model_.Teksty();
    pioro(p, Szary);
    p.setBrush(Qt::white);
    QPoint ost;
    for (const auto& [w, et] : ZnacznikiCzasu3D(zakresX_, zakresX_ == 255, obie)) {
        // Above 45° azimuth the time scale runs along the u = -U edge with ticks pointing down.
        // Otherwise it runs along u = U with ticks pointing right.
        ost = a > 45 ? rz(-U, -Vh, w) : rz(U, -Vh, w);
        pioro(p, Szary);
        if (a > 45)
            p.drawLine(ost.x(), ost.y(), ost.x(), ost.y() + 6);
        else
            p.drawLine(ost.x(), ost.y(), ost.x() + 6, ost.y());
        p.setPen(Qt::black);
        tekst(p, a > 45 ? ost.x() - 4 : ost.x() + 8, a > 45 ? ost.y() + 6 : ost.y() - 6, et);
    }
    // The title goes beside the last marker drawn. It combines three-letter names of buttons 7 and
    // 8 when both are on, else it is t[2].
    const QString tytulCzasu = obie ? t[static_cast<std::size_t>(model_.Przyciski()[7].tekst)].left(3)
            + QStringLiteral("-") + t[static_cast<std::size_t>(model_.Przyciski()[8].tekst)].left(3)
                                    : t[2];
    tekst(p, ost.x() - p.fontMetrics().horizontalAdvance(tytulCzasu) / 2, a > 45 ? ost.y() + 20 : ost.y() - 20,
          tytulCzasu);
}

void TWykres3D::rysujSkaleObciazenia3D(QPainter& p)
{
    const int a = model_.Azymut();
    const double Wh = zakresX_ / 2.0;
    const auto& t = model_.Teksty();
    QPoint ost;
    double f = 1.0;
    QString tytulObc = t[1];
    if (nastawa(AdresNastawy::OpcjeMapy) & 2) {
        tytulObc = t[3];
        f = nastawa(AdresNastawy::TypSilnika) == 1 ? 0.02 : 0.01;
    }
    // At azimuth 45 or below, ticks run down from v = Vh labelled 100 - off, scaled by f when bit
    // 2 of OpcjeMapy is set. Above 45 they run up from -Vh labelled off·f.
    for (int off = 0; off <= 100; off += 10) {
        pioro(p, Szary);
        if (a <= 45) {
            ost = rz(-U, Vh - off, -Wh);
            p.drawLine(ost.x(), ost.y(), ost.x(), ost.y() + 6);
            p.setPen(Qt::black);
            tekst(p, ost.x() - 4, ost.y() + 6,
                  (nastawa(AdresNastawy::OpcjeMapy) & 2)
                      ? Ogolny(static_cast<double>(f * 100 - off * static_cast<Rzecz>(f)))
                      : QString::number(100 - off));
        } else {
            ost = rz(U, -Vh + off, Wh);
            p.drawLine(ost.x(), ost.y(), ost.x() + 6, ost.y());
            p.setPen(Qt::black);
            tekst(p, ost.x() + 8, ost.y() - 6, Ogolny(static_cast<double>(off * static_cast<Rzecz>(f))));
        }
    }
    // The title sits at the v = Vh corner at low azimuth, and beside the last tick otherwise.
    const QPoint tObc = a <= 45 ? rz(-U, Vh, -Wh) : ost;
    tekst(p, tObc.x() - p.fontMetrics().horizontalAdvance(tytulObc) / 2, a <= 45 ? tObc.y() + 20 : tObc.y() - 20,
          tytulObc);
}

void TWykres3D::rysujSkaleObrotow3D(QPainter& p)
{
    const int a = model_.Azymut(), e = model_.Elewacja();
    const double Wh = zakresX_ / 2.0;
    const auto& t = model_.Teksty();
    // The rpm scale lies on the w face the azimuth makes visible.
    const double w0 = a > 45 ? Wh : -Wh;
    for (int c : ZnacznikiObrotow3D(e, rzut_.Bok())) {
        const QPoint q = rz(c - U, -Vh, w0);
        pioro(p, Szary);
        p.drawLine(q.x(), q.y(), q.x(), q.y() + 6);
        p.setPen(Qt::black);
        // Positions c come from ZnacznikiObrotow3D and are labelled c·25. Example: c = 40 reads
        // 1000.
        tekst(p, q.x(), q.y() + 6, QString::number(c * 25));
    }
    // The rpm title t[0] appears only from elevation 21 upward.
    if (e >= 21) {
        const QPoint q = rz(0, -Vh, w0);
        tekst(p, q.x() + 20, q.y() + 20, t[0]);
    }
}

void TWykres3D::rysujSkaleMnoznika3D(QPainter& p)
{
    const int a = model_.Azymut();
    const double Wh = zakresX_ / 2.0;
    const auto& t = model_.Teksty();
    QPoint q;
    if (a <= 45) {
        // The zakresX_ ≥ 5 test keeps the step zakresX_/5 above zero, so the loop cannot stall.
        // Example: zakresX_ = 255 steps 51 and gives six labels from 0 to 2.5.
        for (int tt = 0, m = 0; tt <= zakresX_ && zakresX_ >= 5; tt += zakresX_ / 5, m += 50) {
            q = rz(-U, Vh, tt - Wh);
            pioro(p, Szary);
            p.drawLine(q.x(), q.y(), q.x() - 6, q.y());
            p.setPen(Qt::black);
            tekst(p, q.x() - 28, q.y() - 6, Format01(m * 0.01));
        }
    } else {
        // Above 45° azimuth the multiplier runs along v instead, with labels off·0.025 from 0 to
        // 2.5.
        for (int off = 0; off <= 100; off += 20) {
            q = rz(-U, -Vh + off, -Wh);
            pioro(p, Szary);
            p.drawLine(q.x(), q.y(), q.x() - 6, q.y());
            p.setPen(Qt::black);
            tekst(p, q.x() - 28, q.y() - 6, Format01(off * 0.025));
        }
    }
    // The title goes 14 px above the last label drawn.
    tekst(p, q.x() - 28, q.y() - 20, t[5]);
}

void TWykres3D::rysujKrawedzie3D(QPainter& p)
{
    const int e = model_.Elewacja(), a = model_.Azymut();
    const double Wh = zakresX_ / 2.0, xr = zakresX_;
    const bool standard = nastawa(AdresNastawy::Algorytm) == 0;
    const auto linia = [&](double u1, double v1, double w1, double u2, double v2, double w2) {
        p.drawLine(rz(u1, v1, w1), rz(u2, v2, w2));
    };
    // At zero elevation only the guide lines on the u = -U face are drawn: dotted at v = ±10, ±30
    // and at w = ±0.1, ±0.3 of the range. Algorytm 0 redraws one of them solid, chosen by azimuth.
    if (e == 0) {
        pioro(p, Srebrny, 1, Qt::DotLine);
        p.setBrush(Blekit);
        for (double v : {-10.0, -30.0, 10.0, 30.0})
            linia(-U, v, -Wh, -U, v, Wh);
        for (double f : {-0.1, -0.3, 0.1, 0.3})
            linia(-U, -Vh, f * xr, -U, Vh, f * xr);
        if (standard) {
            pioro(p, Srebrny);
            if (a > 45)
                linia(-U, -10, -Wh, -U, -10, Wh);
            else
                linia(-U, -Vh, -0.1 * xr, -U, Vh, -0.1 * xr);
        }
        return;
    }
    // Otherwise the grey front edges are chosen by azimuth. Algorytm 0 then adds the same guides,
    // with the solid one drawn first and the remaining three dotted.
    pioro(p, Szary);
    linia(-U, Vh, Wh, -U, -Vh, Wh);
    if (a > 45) {
        linia(-U, Vh, -Wh, -U, Vh, Wh);
        linia(-U, Vh, Wh, U, Vh, Wh);
    } else {
        linia(-U, -Vh, -Wh, -U, -Vh, Wh);
        linia(-U, -Vh, Wh, U, -Vh, Wh);
    }
    if (!standard)
        return;
    p.setBrush(Qt::NoBrush);
    if (a > 45) {
        pioro(p, Srebrny);
        linia(-U, -10, -Wh, -U, -10, Wh);
        pioro(p, Srebrny, 1, Qt::DotLine);
        for (double v : {-30.0, 10.0, 30.0})
            linia(-U, v, -Wh, -U, v, Wh);
    } else {
        pioro(p, Srebrny);
        linia(-U, -Vh, -0.1 * xr, -U, Vh, -0.1 * xr);
        pioro(p, Srebrny, 1, Qt::DotLine);
        for (double f : {-0.3, 0.1, 0.3})
            linia(-U, -Vh, f * xr, -U, Vh, f * xr);
    }
}
