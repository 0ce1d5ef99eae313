#include "TWykres3D.h"

#include "ArytmetykaWykresu.h"
#include "Trend.h"
#include "UstawieniaSymulatora.h"
#include "WindowsColour.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <cstring>

using namespace GeometriaWykresu;
using ArytmetykaWykresu::Obetnij;
using Rzecz = ArytmetykaWykresu::Rzecz;

namespace {

const QColor Granat(0, 0, 128);
const QColor Szary(128, 128, 128);
const QColor Srebrny(192, 192, 192);
const QColor Blekit(246, 246, 255);
const QColor Fiolet(128, 0, 128);
const QColor Pomarancz(255, 160, 0);
const QColor Limonka(0, 255, 0);
const QColor TloPodpowiedzi(255, 255, 196);
// The flat multiplier the simulator is told.
constexpr int NastawaMnoznikaPlaskiego = 95;
// The advice box's width inside the button panel.
constexpr int SzerokoscPorad = 100;

QColor kolorW(int wartosc) { return windowsColour(static_cast<std::uint32_t>(wartosc)); }

void pioro(QPainter& p, const QColor& c, int szerokosc = 1, Qt::PenStyle styl = Qt::SolidLine)
{
    QPen pen(c, szerokosc, styl);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
}

// Windows-style rectangle between two corners, right and bottom exclusive.
QRect prostokat(int l, int t, int r, int b)
{
    return QRect(QPoint(std::min(l, r), std::min(t, b)), QPoint(std::max(l, r) - 1, std::max(t, b) - 1));
}

void tekst(QPainter& p, int x, int y, const QString& t)
{
    p.drawText(x, y + p.fontMetrics().ascent(), t);
}

// The smallest size at which the bars' value labels are still written.
constexpr int NajmniejszaCzcionkaSlupkow = 6;

void czcionka(QPainter& p, int rozmiar, bool gruba = false)
{
    QFont f = p.font();
    f.setPointSize(std::max(rozmiar, 1));
    f.setBold(gruba);
    p.setFont(f);
}

// Cells of the correction grid painted as the chart paints its tables: fixed cells in the button
// face, a data cell in the colour of its value, the selection of the focused grid framed in
// magenta, black text in the font of the chart's table grid, never cut short by an ellipsis.
class MalarzKomorek : public QStyledItemDelegate
{
public:
    MalarzKomorek(QTableWidget* siatka, std::function<int()> wielkosc)
        : QStyledItemDelegate(siatka), m_siatka(siatka), m_wielkosc(std::move(wielkosc))
    {
    }

    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        const QRect r = o.rect;
        const bool staly = i.row() == 0 || i.column() == 0;
        const QVariant tlo = i.data(Qt::BackgroundRole);
        const QColor wypelnienie = staly || !tlo.isValid() ? m_siatka->palette().color(QPalette::Button)
                                                           : tlo.value<QBrush>().color();
        p->save();
        p->setClipRect(r);
        if (!staly && m_siatka->hasFocus() && o.state.testFlag(QStyle::State_Selected)) {
            p->fillRect(r, QColor(255, 0, 255));
            p->fillRect(r.adjusted(2, 2, -2, -2), wypelnienie);
        } else {
            p->fillRect(r, wypelnienie);
        }
        // Font size min(row height, column width) / 2, text from min / 3 - 4 below the cell's top.
        const int m = m_wielkosc();
        const QString tekst = i.data().toString();
        QFont f = o.font;
        f.setPointSize(std::max(1, m / 2));
        // Labels wider than their cells ("ms/rpm", "6300") get a smaller font, the same for every
        // fixed cell, so each shows whole.
        const QString najszerszy = i.row() == 0 && i.column() == 0 ? tekst : najszerszaEtykieta(f, i.row() == 0, staly, tekst);
        const int rozmiar = f.pointSize();
        while (f.pointSize() > 1 && QFontMetrics(f).horizontalAdvance(najszerszy) > r.width() - 2)
            f.setPointSize(f.pointSize() - 1);
        p->setFont(f);
        p->setPen(Qt::black);
        const QFontMetrics miara = p->fontMetrics();
        const int gora = f.pointSize() == rozmiar ? r.top() - 4 + m / 3 : r.top() + (r.height() - miara.height()) / 2;
        p->drawText(QPoint(r.left() + 1, gora + miara.ascent()), tekst);
        p->restore();
    }

private:
    // The widest label of the header row (wiersz) or the header column, or the cell's own text.
    QString najszerszaEtykieta(const QFont& f, bool wiersz, bool staly, const QString& tekst) const
    {
        if (!staly)
            return tekst;
        const QFontMetrics miara(f);
        QString najszerszy;
        const int n = wiersz ? m_siatka->columnCount() : m_siatka->rowCount();
        for (int k = 1; k < n; ++k)
            if (const QTableWidgetItem* it = wiersz ? m_siatka->item(0, k) : m_siatka->item(k, 0))
                if (miara.horizontalAdvance(it->text()) > miara.horizontalAdvance(najszerszy))
                    najszerszy = it->text();
        return najszerszy;
    }

    QTableWidget* m_siatka;
    std::function<int()> m_wielkosc;
};

// The correction grid with the live operating point drawn over its cells.
class SiatkaZKursorem : public QTableWidget
{
public:
    SiatkaZKursorem(QWidget* rodzic, std::function<void(QPainter&)> kursor)
        : QTableWidget(rodzic), m_kursor(std::move(kursor))
    {
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QTableWidget::paintEvent(e);
        QPainter p(viewport());
        m_kursor(p);
    }

private:
    std::function<void(QPainter&)> m_kursor;
};

}  // namespace

TWykres3D::TWykres3D(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    obrot_.setInterval(30);
    wolny_.setInterval(1600);
    connect(&obrot_, &QTimer::timeout, this, [this] { TykObrotu(); });
    connect(&wolny_, &QTimer::timeout, this, [this] { TykWolny(); });
    wolny_.start();
    model_.UstawTrybKursora(2);
    model_.UstawBrudny(false);
    // A simulator listening on its own key hears from the chart only when the key was there at start.
    symulator_ = UstawieniaSymulatora::Istnieje();
}

TWykres3D::~TWykres3D()
{
    zajety_ = true;
    obrot_.stop();
    wolny_.stop();
    // The focus box and the grid live on the chart's parent; they go with the chart.
    delete porady_;
    delete siatka_;
}

void TWykres3D::UstawZegar(Zegar& zegar)
{
    zegar.Przejmij(obrot_);
    zegar.Przejmij(wolny_);
}

void TWykres3D::UstawDomyslnyMnoznik()
{
    model_.UstawDomyslnyMnoznik();
    RysujStatyczne();
    Rysuj();
}

void TWykres3D::UstawOdbiorce(OnZdarzenieWykresu odbiorca, void* daneUzytkownika)
{
    model_.UstawOdbiorce(std::move(odbiorca), daneUzytkownika, this);
}

int TWykres3D::nastawa(int s) const { return const_cast<MapaModel&>(model_).Obraz().Nastawa(s); }

bool TWykres3D::maFokus() const { return hasFocus(); }

int TWykres3D::mapa(int ktora, int c, int r) const
{
    return ktora == 0 ? model_.Filtr().KopiaA(c, r) : model_.Filtr().KopiaB(c, r);
}

void TWykres3D::UstawWidok(int widok)
{
    model_.UstawWidok(widok);
    if (model_.ObrotWlaczony())
        obrot_.start();
    if (widok != MapaModel::Korekty && siatka_)
        siatka_->hide();
    RysujStatyczne();
    Rysuj();
}

int TWykres3D::przygotujMapy()
{
    const bool szeroki = model_.Szeroki();
    const auto wynik = model_.PrzygotujMapy();
    if (model_.AktualnyWidok() != MapaModel::Korekty && (wynik.odswiez || szeroki != model_.Szeroki()))
        RysujStatyczne();
    return wynik.podpowiedz;
}

void TWykres3D::UstawMapyOdczytane(bool odczytane)
{
    const bool nowe = odczytane && !model_.MapyOdczytane();
    model_.UstawMapyOdczytane(odczytane);
    // The wide range is the filter's view of the maps; until now it was that of the maps
    // prepared last.
    if (nowe)
        przygotujMapy();
}

void TWykres3D::OdswiezMapy()
{
    przygotujMapy();
    RysujStatyczne();
    Rysuj();
}

void TWykres3D::OdbiorRamki(const std::uint8_t* ramka, int dlugosc)
{
    const auto w = model_.OdbiorRamki(ramka, dlugosc, isVisible());
    using D = MapaModel::WynikRamki::Dzialanie;
    switch (w.dzialanie) {
    case D::Komponuj:
        Rysuj();
        break;
    case D::KomponujIPrzygotuj:
        Rysuj();
        // The hint drives the "Ustaw" action and lights its button.
        model_.UstawPodpowiedz(przygotujMapy());
        break;
    case D::Historia:
        if (model_.TrybKursora() != 0 && uklad_.pasekHistorii > 0 && !roboczy_.isNull()) {
            QPainter p(&roboczy_);
            rysujHistorie(p);
            update(QRect(118, height() - uklad_.pasekHistorii + 8, width() - 122, uklad_.pasekHistorii - 12));
        }
        break;
    case D::Nic:
        break;
    }
    if (w.kursorZmieniony) {
        update();
        if (siatka_ && siatka_->isVisible())
            siatka_->viewport()->update();
    }
}

void TWykres3D::TykObrotu()
{
    if (!model_.KrokObrotu()) {
        obrot_.stop();
        return;
    }
    RysujStatyczne();
    Rysuj();
}

void TWykres3D::TykWolny()
{
    if (parentWidget() && !porady_) {
        porady_ = new QTextEdit(parentWidget());
        connect(porady_, &QObject::destroyed, this, [this] { porady_ = nullptr; });
        porady_->setReadOnly(true);
        porady_->setFrameStyle(QFrame::NoFrame);
        porady_->setFocusPolicy(Qt::NoFocus);
        porady_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        porady_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QFont f = porady_->font();
        f.setPointSize(10);
        porady_->setFont(f);
        porady_->hide();
    }
    if (porady_ && porady_->hasFocus()) {
        setFocus(Qt::OtherFocusReason);
        Rysuj();
    }
    if (model_.Brudny()) {
        model_.UstawBrudny(false);
        RysujStatyczne();
        Rysuj();
    }
    if (symulator_)
        UstawieniaSymulatora::Zapisz(model_.BitPaliwa() ? 1 : 0, nastawa(NastawaMnoznikaPlaskiego));
}

// ---------------------------------------------------------------- static picture

void TWykres3D::RysujStatyczne()
{
    const int W = std::max(width(), 1), H = std::max(height(), 1);
    statyczny_ = QImage(W, H, QImage::Format_RGB32);
    statyczny_.fill(Qt::white);
    if (roboczy_.size() != statyczny_.size())
        roboczy_ = QImage(W, H, QImage::Format_RGB32);
    QPainter p(&statyczny_);
    czcionka(p, 8);
    model_.UstawWskazniki();
    const int widok = model_.AktualnyWidok();

    WejscieUkladu we;
    we.W = W;
    we.H = H;
    we.widok = widok;
    we.trybKursora = model_.TrybKursora();
    we.sonda = zazn(MapaModel::PrzSonda);
    we.odObrotow = zazn(MapaModel::PrzOdObrotow);
    we.tabela = zazn(MapaModel::PrzTabela);
    we.mnoznik = zazn(MapaModel::PrzMnoznik);
    we.algorytm = nastawa(63);
    we.licznikTabeli = model_.LicznikTabeli();

    WejsciePanelu wp;
    wp.H = H;
    wp.widok = widok;
    wp.algorytm = nastawa(63);
    wp.nastawa118 = nastawa(118);
    wp.nastawa119 = nastawa(119);
    wp.goraWykresu = y();
    wp.pasekHistorii = WysokoscPaska(H, widok, we.trybKursora, we.sonda);
    const Panel panel = RozmiescPanel(model_.Przyciski(), wp);
    rysujPanel(p);
    for (const auto& e : panel.elementy) {
        if (!e.naglowek)
            continue;
        const QString t = model_.Teksty()[static_cast<std::size_t>(model_.Przyciski()[static_cast<std::size_t>(e.indeks)].tekst)];
        p.setPen(Granat);
        tekst(p, e.x + (110 - p.fontMetrics().horizontalAdvance(t)) / 2, e.gora, t);
    }

    zakresX_ = model_.ZakresX();
    szerokiNarysowany_ = model_.Szeroki();
    uklad_ = Rozmiesc(we);
    if (widok == MapaModel::Wykres3D)
        rzut_.Ustaw(W, H, uklad_.pasekHistorii, model_.Elewacja(), model_.Azymut(), zakresX_);
    rysujPorady(p, panel);

    skalaDol_ = skalaWys_ = -1;
    skalaObecna_ = false;
    const bool odObrotow = zazn(MapaModel::PrzOdObrotow);
    if (widok == 0 || widok == 1 || widok == 3 || (widok == 4 && zazn(MapaModel::PrzMnoznik)))
        rysujOsiePlaskie(p);
    if (widok == 4 || (widok == 5 && odObrotow && zazn(MapaModel::PrzTabela)))
        rysujNaglowkiTabeli(p);
    bool krzyweWidoczne = false;
    for (int i = 14; i <= 20; ++i)
        krzyweWidoczne = krzyweWidoczne || zazn(i);
    if (widok == 2)
        rysujRamke3D(p);
    else if (widok == 5 && odObrotow)
        ustawSiatke();
    else if (widok == 5 && krzyweWidoczne)
        rysujOsieKorekty(p);
    if (widok == 5 && !odObrotow && siatka_)
        siatka_->hide();
}

void TWykres3D::rysujPanel(QPainter& p)
{
    const QColor twarz = palette().color(QPalette::Button);
    const auto odcien = [&](int o) {
        return QColor(std::clamp(twarz.red() + o, 0, 255), std::clamp(twarz.green() + o, 0, 255),
                      std::clamp(twarz.blue() + o, 0, 255));
    };
    for (int i = 0; i < MapaModel::LiczbaPrzyciskow; ++i) {
        const auto& b = model_.Przyciski()[static_cast<std::size_t>(i)];
        // Laid out in this view: shown, or greyed while unavailable.
        if (b.grupa == 0 || b.left < 0)
            continue;
        const int lx = b.left, ty = b.top, rx = b.right, by = b.bottom;
        pioro(p, Granat);
        p.setBrush(twarz);
        p.drawRoundedRect(prostokat(lx, ty, rx, by), 2.5, 2.5);
        pioro(p, odcien(10), 3);
        p.drawLine(lx + 5, ty + 2, rx - 5, ty + 2);
        pioro(p, odcien(-10), 3);
        p.drawLine(lx + 5, by - 3, rx - 5, by - 3);
        const QString t = model_.Teksty()[static_cast<std::size_t>(b.tekst)];
        QColor kolorTekstu = b.stan == 1 ? palette().color(QPalette::WindowText) : Szary;
        p.setBrush(Qt::NoBrush);
        switch (b.grupa) {
        case 1: {
            if (i == MapaModel::PrzUstaw && !b.zaznaczony)
                kolorTekstu = Szary;
            czcionka(p, 8, true);
            p.setPen(kolorTekstu);
            tekst(p, lx + (110 - p.fontMetrics().horizontalAdvance(t)) / 2, ty + 3, t);
            czcionka(p, 8);
            if (i == MapaModel::PrzAdaptacja) {
                pioro(p, Granat);
                p.setBrush(b.zaznaczony ? Limonka : Szary);
                p.drawEllipse(prostokat(lx + 5, ty + 5, lx + 15, ty + 15));
            }
            break;
        }
        case 2:
            p.setPen(kolorTekstu);
            tekst(p, lx + 10, ty + 3, t);
            break;
        case 5:
            p.setPen(kolorTekstu);
            tekst(p, lx + 20, ty + 3, t);
            czcionka(p, 8, true);
            p.setPen(kolorW(b.kolor));
            tekst(p, lx + 7, ty + 3, QStringLiteral("X"));
            czcionka(p, 8);
            break;
        default: {
            p.setPen(kolorTekstu);
            tekst(p, lx + 20, ty + 3, t);
            if (b.stan == 1) {
                pioro(p, Granat);
                p.setBrush(!b.zaznaczony ? Szary : (b.grupa == 4 ? kolorW(b.kolor) : Limonka));
                p.drawEllipse(prostokat(lx + 5, ty + 5, lx + 15, ty + 15));
            }
            break;
        }
        }
    }
}

void TWykres3D::rysujPorady(QPainter& p, const Panel& panel)
{
    if (!porady_)
        return;
    const int flagi = model_.Filtr().Porady();
    if (model_.AktualnyWidok() == MapaModel::Korekty || flagi == 0) {
        porady_->hide();
        model_.Filtr().UstawPoradyNarysowane(0);
        return;
    }
    porady_->clear();
    model_.Filtr().UstawPoradyNarysowane(flagi);
    const auto& t = model_.Teksty();
    QColor tlo, ramka;
    const auto dodaj = [&](const QString& s, const QColor& c) {
        porady_->setTextColor(c);
        porady_->append(s);
        porady_->append(QString());
    };
    if (flagi & 0xF0) {
        tlo = QColor(255, 208, 208);
        ramka = QColor(255, 0, 0);
        for (int b = 4; b <= 7; ++b)
            if (flagi & (1 << b))
                dodaj(t[static_cast<std::size_t>(33 + b)], Qt::blue);
    } else if (flagi & 0x8) {
        tlo = QColor(255, 255, 183);
        ramka = QColor(255, 128, 64);
        dodaj(t[41] + QStringLiteral(" 50°C."), Qt::blue);
        porady_->append(t[42] + QStringLiteral(" ") + QString::number(model_.TemperaturaReduktora()) + QStringLiteral("°C."));
    } else {
        tlo = QColor(224, 255, 224);
        ramka = QColor(0, 128, 0);
        if (flagi & 1)
            dodaj(t[43], QColor(255, 0, 0));
        if (flagi & 2)
            dodaj(t[44], QColor(0, 0, 255));
        if (flagi & 4)
            dodaj(t[45], QColor(0, 0, 255));
    }
    // The box takes the height of its wrapped text, not of its paragraphs, up to the room left.
    porady_->document()->setTextWidth(SzerokoscPorad);
    const int wysokoscTekstu = static_cast<int>(std::ceil(porady_->document()->size().height()));
    int gora = panel.goraPorad, dol = panel.dolPorad;
    if (wysokoscTekstu < dol - gora)
        dol = gora + wysokoscTekstu;
    if (gora >= dol) {
        porady_->hide();
        return;
    }
    pioro(p, ramka);
    p.setBrush(tlo);
    p.drawRoundedRect(prostokat(4, gora - y() - 5, 114, dol - y() + 5), 5, 5);
    porady_->setGeometry(x() + 9, gora, SzerokoscPorad, dol - gora);
    QPalette pal = porady_->palette();
    pal.setColor(QPalette::Base, tlo);
    porady_->setPalette(pal);
    porady_->show();
}

void TWykres3D::rysujOsiePlaskie(QPainter& p)
{
    const auto& u = uklad_;
    const int widok = model_.AktualnyWidok();
    const bool szeroki = zakresX_ == 255;
    pioro(p, Szary);
    p.setBrush(Blekit);
    p.drawRect(prostokat(u.lewy, u.dol - u.wysokosc - 1, u.lewy + u.szerokosc + 2, u.dol + 1));
    pioro(p, Srebrny, 1, Qt::DotLine);
    for (int j = 1; j <= 4; ++j)
        p.drawLine(u.lewy, u.dol - j * u.wysokosc / 5, u.lewy + u.szerokosc, u.dol - j * u.wysokosc / 5);
    for (int j = 1; j <= (szeroki ? 5 : 4); ++j) {
        const int x = szeroki ? u.lewy + Obetnij(j * u.szerokosc * static_cast<Rzecz>(0.1957)) : u.lewy + j * u.szerokosc / 5;
        p.drawLine(x, u.dol - u.wysokosc, x, u.dol);
    }
    if (widok == 0 || nastawa(63) == 0) {
        pioro(p, Srebrny);
        p.drawLine(u.lewy, u.dol - 2 * u.wysokosc / 5, u.lewy + u.szerokosc, u.dol - 2 * u.wysokosc / 5);
    }
    pioro(p, Szary);
    p.setBrush(Qt::white);
    for (const auto& z : ZnacznikiCzasu(u.lewy, u.szerokosc, zakresX_, szeroki)) {
        p.drawLine(z.pozycja, u.dol, z.pozycja, u.dol + 6);
        p.setPen(Qt::black);
        tekst(p, z.pozycja - 4, u.dol + 6, z.etykieta);
        pioro(p, Szary);
    }
    const auto& t = model_.Teksty();
    p.setPen(Qt::black);
    tekst(p, u.lewy + u.szerokosc - p.fontMetrics().horizontalAdvance(t[2]) + 8, u.dol + 20, t[2]);
    const auto lewaEtykieta = [&](int y, const QString& s) {
        pioro(p, Szary);
        p.drawLine(u.lewy, y, u.lewy - 6, y);
        p.setPen(Qt::black);
        tekst(p, u.lewy - 6 - p.fontMetrics().horizontalAdvance(s), y - 6, s);
    };
    QString tytul;
    if (widok == 0 || widok == 4) {
        for (int pr = 20; pr <= 60; pr += 20)
            lewaEtykieta(u.dol - pr * u.wysokosc / 100, (pr == 60 ? QStringLiteral("+") : QString()) + QString::number(pr / 5 - 8));
        tytul = t[16] + QStringLiteral("-") + t[17] + QStringLiteral("[ms]");
    } else {
        double f = 1.0;
        if (widok == 1 && (nastawa(31) & 2))
            f = nastawa(0) == 1 ? 0.02 : 0.01;
        for (int pr = 0; pr <= 100; pr += 10)
            lewaEtykieta(u.dol - pr * u.wysokosc / 100, Ogolny(static_cast<double>(pr * static_cast<Rzecz>(f))));
        tytul = widok == 3 ? t[4] : ((nastawa(31) & 2) ? t[3] : t[1]);
    }
    p.setPen(Qt::black);
    tekst(p, u.lewy - 22, u.dol - u.wysokosc - 20, tytul);
    if (nastawa(63) == 0) {
        for (int m = 0; m <= 25; m += 5) {
            const int y = u.dol - m * u.wysokosc / 25;
            pioro(p, Szary);
            p.drawLine(u.lewy, y, u.lewy - 6, y);
            p.setPen(Qt::black);
            tekst(p, u.lewy + u.szerokosc + 8, y - 6, Format01(m * 0.1));
        }
        tekst(p, u.lewy + u.szerokosc - p.fontMetrics().horizontalAdvance(t[5]) + 8, u.dol - u.wysokosc - 20, t[5]);
    } else if (nastawa(63) == 1) {
        rysujSkaleMieszanki(p);
    }
    const bool mnoznikTabeli = widok == 4 && zazn(MapaModel::PrzMnoznik);
    if (u.szerokosc >= 151 && (widok == 0 || mnoznikTabeli)) {
        p.setBrush(Blekit);
        p.setPen(Qt::black);
        const int srodek = u.lewy + u.szerokosc / 2;
        tekst(p, srodek - p.fontMetrics().horizontalAdvance(t[6]) / 2, u.dol - 6 * u.wysokosc / 10 + 1, t[6]);
        tekst(p, srodek - p.fontMetrics().horizontalAdvance(t[7]) / 2, u.dol - 2 * u.wysokosc / 10 - 13, t[7]);
    }
    if (u.szerokosc >= 151) {
        const QString a = QStringLiteral("----") + t[16];
        p.setPen(kolorW(model_.KolorBenzyny()[0]));
        tekst(p, u.lewy, u.dol + 20, a);
        p.setPen(kolorW(model_.KolorGazu()[0]));
        tekst(p, u.lewy + p.fontMetrics().horizontalAdvance(a) + 8, u.dol + 20, QStringLiteral("----") + t[17]);
    }
}

void TWykres3D::rysujKomorke(QPainter& p, int c, int r, const QString& t, int rodzaj)
{
    const auto& u = uklad_;
    if (r == -1)
        r = Wiersze;
    czcionka(p, 3 * u.wysokoscWiersza < u.szerokoscKolumny ? Obetnij(u.wysokoscWiersza * static_cast<Rzecz>(0.29) + 4)
                                                            : Obetnij(u.szerokoscKolumny * static_cast<Rzecz>(0.12) + 4),
             model_.AktualnyWidok() != MapaModel::Korekty);
    const int l = u.siatkaLewy + u.szerokoscKolumny * (c + 1);
    const int rr = u.siatkaLewy + u.szerokoscKolumny * (c + 2) + 1;
    const int g = u.siatkaDol - (r + 1) * u.wysokoscWiersza;
    const int d = u.siatkaDol - r * u.wysokoscWiersza + 1;
    if (rodzaj == 0) {
        const QColor twarz = palette().color(QPalette::Button);
        pioro(p, Qt::black);
        p.setBrush(twarz);
        p.drawRect(prostokat(l, g, rr, d));
        if (u.wysokoscWiersza > 8) {
            pioro(p, twarz.lighter(104), 2);
            p.drawLine(l + 1, g + 2, rr - 2, g + 2);
            pioro(p, twarz.darker(104), 2);
            p.drawLine(l + 1, d - 2, rr - 2, d - 2);
        }
        p.setPen(Qt::black);
        const int h = p.fontMetrics().height();
        tekst(p, l + u.szerokoscKolumny / 10 + 1, g + (d - g - h) / 2, t);
    } else {
        const int a = mapa(0, c, r), b = mapa(1, c, r);
        pioro(p, Szary);
        if (a != 0 && b != 0)
            p.setBrush(QBrush(kolorW(model_.KolorRoznicy()[1]), Qt::DiagCrossPattern));
        else if (a != 0)
            p.setBrush(QBrush(kolorW(model_.KolorBenzyny()[1]), Qt::BDiagPattern));
        else if (b != 0)
            p.setBrush(QBrush(kolorW(model_.KolorGazu()[1]), Qt::FDiagPattern));
        else
            p.setBrush(Qt::NoBrush);
        if (a != 0 || b != 0) {
            p.drawRect(prostokat(l, g, rr, d));
            pioro(p, Qt::white);
            p.setBrush(Qt::NoBrush);
            p.drawRect(prostokat(l + 1, g + 1, rr - 1, d - 1));
        }
    }
    czcionka(p, p.font().pointSize());
    p.setBrush(Qt::SolidPattern);
}

void TWykres3D::rysujNaglowkiTabeli(QPainter& p)
{
    const auto& u = uklad_;
    pioro(p, Szary);
    p.setBrush(Qt::white);
    p.drawRect(prostokat(u.siatkaLewy, u.siatkaDol + 1, u.siatkaLewy + u.szerokoscKolumny * (Kolumny + 1) + 1,
                         u.siatkaDol - u.wysokoscWiersza * (Wiersze + 1)));
    const auto& t = model_.Teksty();
    const QString a = t[static_cast<std::size_t>(model_.Przyciski()[7].tekst)];
    const QString b = t[static_cast<std::size_t>(model_.Przyciski()[8].tekst)];
    QString rog;
    if (zazn(7) && zazn(8))
        rog = a.left(1) + QStringLiteral("-") + b.left(1);
    else if (zazn(7))
        rog = a.left(3);
    else if (zazn(8))
        rog = b.left(3);
    rysujKomorke(p, -1, -1, rog, 0);
    for (int c = 0; c < Kolumny; ++c)
        rysujKomorke(p, c, -1, QString::number(((c + PodstawaKolumn + 1) * KrokKolumn) * 10), 0);
    const double P = (nastawa(31) & 2) ? (nastawa(0) == 1 ? 2.0 : 1.0) : 100.0;
    for (int r = 0; r < Wiersze; ++r)
        rysujKomorke(p, -1, r, Ogolny(static_cast<double>((r + 1) * static_cast<Rzecz>(P) / Wiersze)), 0);
}

void TWykres3D::ustawSiatke()
{
    if (!siatka_) {
        if (!parentWidget())
            return;
        siatka_ = new SiatkaZKursorem(parentWidget(), [this](QPainter& p) { rysujKursorSiatki(p); });
        siatka_->setItemDelegate(new MalarzKomorek(siatka_, [this] {
            const int m = std::min(uklad_.wysokoscWiersza, uklad_.szerokoscKolumny);
            return m > 0 ? m : std::min(uklad_.gridWysokoscWiersza, uklad_.gridSzerokoscKolumny);
        }));
        connect(siatka_, &QObject::destroyed, this, [this] { siatka_ = nullptr; });
        siatka_->setFrameStyle(QFrame::NoFrame);
        siatka_->horizontalHeader()->hide();
        siatka_->verticalHeader()->hide();
        siatka_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        siatka_->installEventFilter(this);
    }
    const auto& u = uklad_;
    siatka_->hide();
    siatka_->setColumnCount(Kolumny + 1);
    siatka_->setRowCount(Wiersze + 1);
    siatka_->horizontalHeader()->setDefaultSectionSize(std::max(u.gridSzerokoscKolumny - 1, 1));
    siatka_->verticalHeader()->setDefaultSectionSize(std::max(u.gridWysokoscWiersza - 1, 1));
    siatka_->verticalHeader()->setMinimumSectionSize(1);
    siatka_->horizontalHeader()->setMinimumSectionSize(1);
    siatka_->setGeometry(u.gridLewy + x(), u.gridGora + y(), u.gridSzerokoscKolumny * (Kolumny + 1) + 4,
                         u.gridWysokoscWiersza * (Wiersze + 1) + 4);
    QFont f = siatka_->font();
    f.setPointSize(std::max(1, u.gridWysokoscWiersza * 3 >= u.gridSzerokoscKolumny
                                   ? Obetnij(u.gridSzerokoscKolumny * static_cast<Rzecz>(0.12) + 4)
                                   : Obetnij(u.gridWysokoscWiersza * static_cast<Rzecz>(0.29) + 4)));
    siatka_->setFont(f);
    const auto ustaw = [this](int c, int r, const QString& s) {
        auto* it = siatka_->item(r, c);
        if (!it) {
            it = new QTableWidgetItem;
            siatka_->setItem(r, c, it);
        }
        it->setText(s);
    };
    const bool procent = nastawa(63) != 0;
    ustaw(0, 0, procent ? QStringLiteral("%/rpm") : QStringLiteral("ms/rpm"));
    for (int r = 0; r < Wiersze; ++r)
        ustaw(0, Wiersze - r, procent ? QString::number((r * 100 + 100) / Wiersze) : Format01(static_cast<double>((r + 1) * 20.0L / Wiersze)));
    for (int c = 0; c < Kolumny; ++c)
        ustaw(c + 1, 0, QString::number(((c + PodstawaKolumn + 1) * KrokKolumn) * 10));
    siatka_->show();
}

void TWykres3D::UstawTabliceSterownika(int kolumny, int wiersze)
{
    model_.UstawTabliceSterownika(kolumny, wiersze);
    wypelnijSiatke();
}

void TWykres3D::wypelnijSiatke()
{
    if (!siatka_)
        return;
    auto& obraz = model_.Obraz();
    for (int c = 0; c < Kolumny; ++c)
        for (int r = 0; r < Wiersze; ++r) {
            auto* it = siatka_->item(Wiersze - r, c + 1);
            if (!it) {
                it = new QTableWidgetItem;
                siatka_->setItem(Wiersze - r, c + 1, it);
            }
            // A cell the controller does not keep has no value to show and takes no edit.
            if (!model_.KomorkaSterownika(c, r)) {
                it->setFlags(Qt::NoItemFlags);
                it->setText(QString());
                it->setBackground(Srebrny);
                continue;
            }
            const int v = obraz.Komorka(ObrazWykresu::Siatka::KorekcjaObrotow, c, r);
            it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            it->setText(QString::number(v - 100));
            it->setBackground(QColor::fromRgb(KolorKomorkiKorekty(v)));
        }
}

void TWykres3D::rysujOsieKorekty(QPainter& p)
{
    if (siatka_)
        siatka_->hide();
    const auto& u = uklad_;
    pioro(p, Szary);
    p.setBrush(Blekit);
    p.drawRect(prostokat(u.lewy, u.dol - u.wysokosc - 1, u.lewy + u.szerokosc + 2, u.dol + 1));
    for (int j = 1; j <= 9; ++j) {
        pioro(p, Srebrny, 1, Qt::DotLine);
        p.drawLine(u.lewy, u.dol - j * u.wysokosc / 10, u.lewy + u.szerokosc, u.dol - j * u.wysokosc / 10);
    }
    pioro(p, Srebrny);
    p.drawLine(u.lewy, u.dol - u.wysokosc / 2, u.lewy + u.szerokosc, u.dol - u.wysokosc / 2);
    int y = 0;
    for (int j = 0; j <= 10; ++j) {
        y = u.dol - j * u.wysokosc / 10;
        pioro(p, Srebrny);
        p.drawLine(u.lewy, y, u.lewy - 6, y);
        p.setPen(Qt::black);
        tekst(p, u.lewy - 20, y - 6, QString::number(j * 10 - 50));
    }
    tekst(p, u.lewy - 20, y - 18, QStringLiteral("[%]"));
    const int gora = u.dol - u.wysokosc;
    if (zazn(MapaModel::PrzCisnienieGazu)) {
        int x = 0;
        for (int off = 0; off <= 250; off += 25) {
            x = u.lewy + off * u.szerokosc / 256;
            pioro(p, Srebrny, 1, Qt::DotLine);
            if (off > 0)
                p.drawLine(x, gora, x, u.dol);
            pioro(p, Srebrny);
            p.drawLine(x, u.dol, x, u.dol + 6);
            p.setPen(Qt::black);
            tekst(p, x - 4, u.dol + 6, Ogolny(static_cast<double>(off * static_cast<Rzecz>(0.01))));
        }
        const QString t = model_.Teksty()[3];
        tekst(p, x - p.fontMetrics().horizontalAdvance(t) / 2, u.dol + 18, t);
    } else {
        int x = 0;
        for (int off = 0; off <= 130; off += 10) {
            x = off * u.szerokosc / 130 + u.lewy;
            pioro(p, Srebrny, 1, Qt::DotLine);
            if (off > 0 && off < 130)
                p.drawLine(x, gora, x, u.dol);
            pioro(p, Srebrny);
            p.drawLine(x, u.dol, x, u.dol + 6);
            p.setPen(Qt::black);
            tekst(p, x - 4, u.dol + 6, QString::number(off - 30));
        }
        tekst(p, x - 4, u.dol + 18, QStringLiteral("[°C]"));
    }
}

void TWykres3D::rysujRamke3D(QPainter& p)
{
    const int W = statyczny_.width();
    const int a = model_.Azymut(), e = model_.Elewacja();
    const double Wh = zakresX_ / 2.0;
    const auto czworokat = [&](std::array<std::array<double, 3>, 4> q) {
        QPoint pts[4];
        for (int i = 0; i < 4; ++i)
            pts[i] = rz(q[i][0], q[i][1], q[i][2]);
        p.drawPolygon(pts, 4);
    };
    pioro(p, Szary);
    p.setBrush(Blekit);
    if (a > 45)
        czworokat({{{-U, -Vh, -Wh}, {U, -Vh, -Wh}, {U, -Vh, Wh}, {-U, -Vh, Wh}}});
    czworokat({{{-U, -Vh, -Wh}, {-U, Vh, -Wh}, {U, Vh, -Wh}, {U, -Vh, -Wh}}});
    czworokat({{{U, -Vh, -Wh}, {U, Vh, -Wh}, {U, Vh, Wh}, {U, -Vh, Wh}}});
    if (a <= 45)
        czworokat({{{-U, Vh, -Wh}, {U, Vh, -Wh}, {U, Vh, Wh}, {-U, Vh, Wh}}});

    const QColor twarz = palette().color(QPalette::Button);
    p.setBrush(twarz);
    p.drawRect(prostokat(W - 56, 5, W - 4, 57));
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
    p.drawRect(prostokat(W - 56 + a / 2, 55 - e / 2, W - 53 + a / 2, 58 - e / 2));

    const bool obie = zazn(7) && zazn(8);
    const auto& t = model_.Teksty();
    pioro(p, Szary);
    p.setBrush(Qt::white);
    QPoint ost;
    for (const auto& [w, et] : ZnacznikiCzasu3D(zakresX_, zakresX_ == 255, obie)) {
        ost = a > 45 ? rz(-U, -Vh, w) : rz(U, -Vh, w);
        pioro(p, Szary);
        if (a > 45)
            p.drawLine(ost.x(), ost.y(), ost.x(), ost.y() + 6);
        else
            p.drawLine(ost.x(), ost.y(), ost.x() + 6, ost.y());
        p.setPen(Qt::black);
        tekst(p, a > 45 ? ost.x() - 4 : ost.x() + 8, a > 45 ? ost.y() + 6 : ost.y() - 6, et);
    }
    const QString tytulCzasu = obie ? t[static_cast<std::size_t>(model_.Przyciski()[7].tekst)].left(3) + QStringLiteral("-")
                                          + t[static_cast<std::size_t>(model_.Przyciski()[8].tekst)].left(3)
                                    : t[2];
    tekst(p, ost.x() - p.fontMetrics().horizontalAdvance(tytulCzasu) / 2, a > 45 ? ost.y() + 20 : ost.y() - 20, tytulCzasu);

    double f = 1.0;
    QString tytulObc = t[1];
    if (nastawa(31) & 2) {
        tytulObc = t[3];
        f = nastawa(0) == 1 ? 0.02 : 0.01;
    }
    for (int off = 0; off <= 100; off += 10) {
        pioro(p, Szary);
        if (a <= 45) {
            ost = rz(-U, Vh - off, -Wh);
            p.drawLine(ost.x(), ost.y(), ost.x(), ost.y() + 6);
            p.setPen(Qt::black);
            tekst(p, ost.x() - 4, ost.y() + 6,
                  (nastawa(31) & 2) ? Ogolny(static_cast<double>(f * 100 - off * static_cast<Rzecz>(f))) : QString::number(100 - off));
        } else {
            ost = rz(U, -Vh + off, Wh);
            p.drawLine(ost.x(), ost.y(), ost.x() + 6, ost.y());
            p.setPen(Qt::black);
            tekst(p, ost.x() + 8, ost.y() - 6, Ogolny(static_cast<double>(off * static_cast<Rzecz>(f))));
        }
    }
    const QPoint tObc = a <= 45 ? rz(-U, Vh, -Wh) : ost;
    tekst(p, tObc.x() - p.fontMetrics().horizontalAdvance(tytulObc) / 2, a <= 45 ? tObc.y() + 20 : tObc.y() - 20, tytulObc);

    const double w0 = a > 45 ? Wh : -Wh;
    for (int c : ZnacznikiObrotow3D(e, rzut_.Bok())) {
        const QPoint q = rz(c - U, -Vh, w0);
        pioro(p, Szary);
        p.drawLine(q.x(), q.y(), q.x(), q.y() + 6);
        p.setPen(Qt::black);
        tekst(p, q.x(), q.y() + 6, QString::number(c * 25));
    }
    if (e >= 21) {
        const QPoint q = rz(0, -Vh, w0);
        tekst(p, q.x() + 20, q.y() + 20, t[0]);
    }

    if (nastawa(63) != 0) {
        rysujSkaleMieszanki(p);
        return;
    }
    QPoint q;
    if (a <= 45) {
        for (int tt = 0, m = 0; tt <= zakresX_ && zakresX_ >= 5; tt += zakresX_ / 5, m += 50) {
            q = rz(-U, Vh, tt - Wh);
            pioro(p, Szary);
            p.drawLine(q.x(), q.y(), q.x() - 6, q.y());
            p.setPen(Qt::black);
            tekst(p, q.x() - 28, q.y() - 6, Format01(m * 0.01));
        }
    } else {
        for (int off = 0; off <= 100; off += 20) {
            q = rz(-U, -Vh + off, -Wh);
            pioro(p, Szary);
            p.drawLine(q.x(), q.y(), q.x() - 6, q.y());
            p.setPen(Qt::black);
            tekst(p, q.x() - 28, q.y() - 6, Format01(off * 0.025));
        }
    }
    tekst(p, q.x() - 28, q.y() - 20, t[5]);
}

void TWykres3D::rysujSkaleMieszanki(QPainter& p)
{
    skalaObecna_ = true;
    const auto& u = uklad_;
    const int sx = u.skalaX;
    const bool panel = u.skalaWysOdn >= 201;
    if (!panel) {
        p.setBrush(Qt::white);
        skalaDol_ = u.skalaDolOdn;
        skalaWys_ = u.skalaWysOdn;
    } else {
        const QColor twarz = palette().color(QPalette::Button);
        const int gora = u.skalaDolOdn - u.skalaWysOdn;
        pioro(p, Szary);
        p.setBrush(twarz);
        p.drawRoundedRect(prostokat(sx - 33, u.skalaDolOdn, sx + 33, gora), 2.5, 2.5);
        pioro(p, twarz.lighter(104), 3);
        p.drawLine(sx - 31, gora + 3, sx + 30, gora + 3);
        p.drawLine(sx - 31, gora + 3, sx - 31, u.skalaDolOdn - 3);
        pioro(p, twarz.darker(104), 3);
        p.drawLine(sx - 30, u.skalaDolOdn - 3, sx + 30, u.skalaDolOdn - 3);
        p.drawLine(sx + 30, gora + 3, sx + 30, u.skalaDolOdn - 3);
        skalaDol_ = u.skalaDolOdn - 30;
        skalaWys_ = u.skalaWysOdn - 50;
    }
    pioro(p, Granat);
    for (int i = 0; i <= 20; ++i) {
        const int y = skalaDol_ - skalaWys_ * i / 20;
        p.drawLine(sx - 10, y, sx + 10, y);
    }
    int y = 0;
    for (int m = 0; m <= 20; m += 5) {
        y = skalaDol_ - m * skalaWys_ / 20;
        pioro(p, Granat);
        p.drawLine(sx - 15, y, sx + 15, y);
        tekst(p, sx - 31, y - 6, Format01(m * 0.1));
        tekst(p, sx + 16, y - 6, Format01(m * 0.1));
    }
    if (panel)
        y -= 25;
    const QString t = model_.Teksty()[8];
    p.setPen(Qt::black);
    tekst(p, statyczny_.width() - p.fontMetrics().horizontalAdvance(t) - 4, y - 15, t);
    p.setBrush(Szary);
    p.drawRect(prostokat(sx - 3, skalaDol_ - skalaWys_, sx + 3, skalaDol_ + 1));
    p.setBrush(Limonka);
    p.drawRect(prostokat(sx - 3, skalaDol_ - 6 * skalaWys_ / 10, sx + 3, skalaDol_ - 4 * skalaWys_ / 10));
}

// ---------------------------------------------------------------- composition

void TWykres3D::Rysuj()
{
    if (zajety_ || zakresX_ == 0)
        return;
    zajety_ = true;
    const int s63 = nastawa(63);
    if (statyczny_.width() != std::max(width(), 1) || statyczny_.height() != std::max(height(), 1)
        || (s63 == 0 && !zazn(MapaModel::PrzStandard)) || (s63 == 1 && !zazn(MapaModel::PrzOrvo)))
        RysujStatyczne();
    // The working picture keeps its memory from frame to frame: a fresh 4 MB copy every frame
    // now and then meets pages the system has still to hand out, several times the cost of the copy.
    if (roboczy_.size() == statyczny_.size() && roboczy_.format() == statyczny_.format()
        && roboczy_.bytesPerLine() == statyczny_.bytesPerLine())
        std::memcpy(roboczy_.bits(), statyczny_.constBits(), static_cast<std::size_t>(statyczny_.sizeInBytes()));
    else
        roboczy_ = statyczny_.copy();
    {
        QPainter p(&roboczy_);
        czcionka(p, 8);
        p.setBrush(Qt::SolidPattern);
        if (model_.TrybKursora() != 0 && uklad_.pasekHistorii > 0)
            rysujHistorie(p);
        switch (model_.AktualnyWidok()) {
        case MapaModel::Slupki:
            rysujSlupki(p, 3);
            rysujMnoznik(p, 0);
            break;
        case MapaModel::Wykres2D:
            rysujSlupki(p, 0);
            rysujPowierzchnie(p, 0, false);
            rysujPowierzchnie(p, 1, false);
            rysujMnoznik(p, 0);
            break;
        case MapaModel::Wykres3D:
            if (zazn(7) && zazn(8)) {
                rysujPowierzchnie(p, 2, true);
            } else {
                if (zazn(7))
                    rysujPowierzchnie(p, 0, true);
                if (zazn(8))
                    rysujPowierzchnie(p, 1, true);
            }
            rysujKrawedzie3D(p);
            rysujMnoznik(p, 1);
            break;
        case MapaModel::Moc:
            rysujSlupki(p, 4);
            rysujMoc(p, 0);
            rysujMoc(p, 1);
            rysujMnoznik(p, 0);
            break;
        case MapaModel::Tabela:
            rysujTabeleMap(p);
            if (zazn(MapaModel::PrzMnoznik)) {
                rysujSlupki(p, 3);
                rysujMnoznik(p, 0);
            }
            break;
        case MapaModel::Korekty: {
            bool krzywe = false;
            for (int i = 14; i <= 20; ++i)
                krzywe = krzywe || zazn(i);
            if (zazn(MapaModel::PrzOdObrotow)) {
                wypelnijSiatke();
                if (zazn(MapaModel::PrzTabela))
                    rysujTabeleMap(p);
            } else if (krzywe) {
                rysujKorekty(p);
            }
            break;
        }
        default:
            break;
        }
    }
    model_.KursorZgaszony();
    update();
    zajety_ = false;
}

void TWykres3D::paintEvent(QPaintEvent*)
{
    if (roboczy_.isNull() || roboczy_.size() != size())
        Rysuj();
    QPainter p(this);
    p.drawImage(0, 0, roboczy_);
    rysujKursor(p);
}

void TWykres3D::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    RysujStatyczne();
    Rysuj();
}

void TWykres3D::rysujKursor(QPainter& p)
{
    const auto k = model_.OstatniKursor();
    if (k.obroty < 0 || model_.TrybKursora() == 0)
        return;
    // Inverting, as the overlay always was, keeps the lines visible on any background.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    pioro(p, Qt::white);
    const auto& u = uklad_;
    const int widok = model_.AktualnyWidok();
    const auto pionowa = [&] {
        if (zakresX_ == 0)
            return;
        const int x = u.lewy + k.czas * u.szerokosc / zakresX_;
        p.drawLine(x, u.dol, x, u.dol - u.wysokosc);
    };
    const auto tabela = [&] {
        const int pp = std::clamp(k.obciazenie, 1, 99), n = std::clamp(k.obroty, 12, 254);
        const int x = u.siatkaLewy + (Kolumny + 1) * u.szerokoscKolumny * n / 256;
        p.drawLine(x, u.siatkaDol, x, u.siatkaDol - Wiersze * u.wysokoscWiersza);
        const int y = u.siatkaDol - pp * u.wysokoscWiersza * Wiersze / 100;
        p.drawLine(u.siatkaLewy + u.szerokoscKolumny, y, u.siatkaLewy + (Kolumny + 1) * u.szerokoscKolumny, y);
    };
    if (widok == 0 || widok == 3) {
        pionowa();
    } else if (widok == 1) {
        pionowa();
        const int y = u.dol - k.obciazenie * u.wysokosc / 100;
        p.drawLine(u.lewy, y, u.lewy + u.szerokosc, y);
    } else if (widok == 2) {
        const double uu = k.obroty - 128, v = k.obciazenie - 50, w = k.czas - zakresX_ / 2.0, Wh = zakresX_ / 2.0;
        p.drawLine(rz(-U, v, w), rz(U, v, w));
        p.drawLine(rz(uu, -Vh, w), rz(uu, Vh, w));
        p.drawLine(rz(uu, v, -Wh), rz(uu, v, Wh));
    } else if (widok == 4) {
        tabela();
        if (zazn(MapaModel::PrzMnoznik))
            pionowa();
    } else if (widok == 5) {
        if (zazn(MapaModel::PrzOdObrotow)) {
            if (zazn(MapaModel::PrzTabela))
                tabela();
        } else {
            const int x = u.lewy + model_.KorekcjaNaZywo() * u.szerokosc / 256;
            p.drawLine(x, u.dol, x, u.dol - u.wysokosc);
        }
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TWykres3D::rysujKursorSiatki(QPainter& p)
{
    const auto k = model_.OstatniKursor();
    if (!siatka_ || k.obroty < 0 || model_.TrybKursora() == 0 || model_.AktualnyWidok() != MapaModel::Korekty
        || !zazn(MapaModel::PrzOdObrotow))
        return;
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    pioro(p, Qt::white);
    const int kolumna = siatka_->horizontalHeader()->defaultSectionSize();
    const int wiersz = siatka_->verticalHeader()->defaultSectionSize();
    const int n = std::clamp(k.obroty, 12, 254);
    const int x = (Kolumny + 1) * kolumna * n / 256;
    p.drawLine(x, 0, x, siatka_->height());
    // The rows are load bins with the ORVO algorithm and petrol-time bins with the standard one.
    const int y = nastawa(63) == 1 ? Obetnij(siatka_->height() - static_cast<Rzecz>(wiersz) * k.obciazenie * static_cast<Rzecz>(0.25))
                                   : Obetnij(siatka_->height() - static_cast<Rzecz>(wiersz) * k.czas * static_cast<Rzecz>(0.125));
    p.drawLine(kolumna, y, (Kolumny + 1) * kolumna, y);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TWykres3D::rysujSlupki(QPainter& p, int tryb)
{
    const auto& u = uklad_;
    const auto& f = model_.Filtr();
    const Rzecz D = model_.ZakresX() == KrzywaMnoznika::ZakresSzeroki ? static_cast<Rzecz>(25.6) : static_cast<Rzecz>(20.0);
    const int bw = std::max(1, Obetnij(u.szerokosc / D - 4));
    const int y0 = u.dol - u.wysokosc * 100 / 250 + 1;
    czcionka(p, 8);
    if (nastawa(63) != 0 && (nastawa(119) & 0x20) && nastawa(184) != 0) {
        const int a = nastawa(185) - 128, b = nastawa(186) - 128;
        const QString t = model_.Teksty()[11] + QStringLiteral("   ") + (nastawa(185) > 128 ? QStringLiteral("+") : QString())
                          + QString::number(a) + QStringLiteral("%    ") + (nastawa(186) > 128 ? QStringLiteral("+") : QString())
                          + QString::number(b) + QStringLiteral("%");
        p.setBackgroundMode(Qt::OpaqueMode);
        p.setBackground(Blekit);
        p.setPen(Qt::black);
        tekst(p, u.lewy + 5, u.dol - u.wysokosc + 2, t);
        p.setBackgroundMode(Qt::TransparentMode);
    }
    const auto& kb = model_.KolorBenzyny();
    const auto& kg = model_.KolorGazu();
    // The bars' value labels stand side by side, one per bar; they get a size at which the
    // widest of them ("-25.5") fits its bar's pitch, and none when no size is small enough, so
    // that neighbours never run together.
    bool etykiety = u.szerokosc > 400;
    if (etykiety && tryb == 3) {
        const int podzialka = Obetnij(u.szerokosc / D) - 2;
        int rozmiar = 8;
        for (; rozmiar >= NajmniejszaCzcionkaSlupkow; --rozmiar) {
            czcionka(p, rozmiar);
            if (p.fontMetrics().horizontalAdvance(QStringLiteral("-25.5")) <= podzialka)
                break;
        }
        etykiety = rozmiar >= NajmniejszaCzcionkaSlupkow;
    }
    for (int i = 0; i < Obetnij(D); ++i) {
        const int x = Obetnij(i * u.szerokosc / D + u.lewy + 2);
        if (tryb == 3 && f.LiczbaA(i) > 0 && f.LiczbaB(i) > 0) {
            int e = Obetnij(static_cast<Rzecz>(f.SumaA(i)) / f.LiczbaA(i) - static_cast<Rzecz>(f.SumaB(i)) / f.LiczbaB(i));
            if (f.LiczbaA(i) == 1 || f.LiczbaB(i) == 1)
                e = Obetnij(e * static_cast<Rzecz>(0.33));
            else if (f.LiczbaA(i) == 2 || f.LiczbaB(i) == 2)
                e = Obetnij(e * static_cast<Rzecz>(0.66));
            const int y = u.dol - (e + 100) * u.wysokosc / 250;
            pioro(p, Qt::black);
            if (e >= 1) {
                p.setBrush(e > 14 ? kolorW(kb[1]) : (e > 1 ? kolorW(kb[2]) : QColor(Qt::white)));
                p.drawRect(prostokat(x, y0 - 2, x + bw + 2, y - 2));
                if (etykiety)
                    tekst(p, x + 2, y0 + 2, QStringLiteral("+") + Ogolny(static_cast<double>(e * static_cast<Rzecz>(0.1))));
            } else if (e <= -1) {
                p.setBrush(e < -14 ? kolorW(kg[1]) : (e < -1 ? kolorW(kg[2]) : QColor(Qt::white)));
                p.drawRect(prostokat(x, y0 + 1, x + bw + 2, y + 3));
                if (etykiety)
                    tekst(p, x + 2, y0 - 15, Ogolny(static_cast<double>(e * static_cast<Rzecz>(0.1))));
            } else {
                p.setBrush(Qt::white);
                p.drawRect(prostokat(x, y0 + 1, x + bw + 2, y0 - 2));
                if (etykiety)
                    tekst(p, x + 2, y0 - 15, QStringLiteral("0,0"));
            }
            p.setBrush(Blekit);
        }
        if (i >= f.NajnizszaDekada() && i <= f.NajwyzszaDekada()) {
            const int h = u.wysokosc * 5 / 250;
            pioro(p, kolorW(kb[0]));
            p.setBrush(kolorW(kb[2]));
            p.drawRect(prostokat(x, u.dol - 2, x + bw / 2, u.dol - std::min(f.LiczbaA(i), 5) * h - 2));
            pioro(p, kolorW(kg[0]));
            p.setBrush(kolorW(kg[2]));
            p.drawRect(prostokat(x + bw / 2 + 1, u.dol - 2, x + bw + 1, u.dol - std::min(f.LiczbaB(i), 5) * h - 2));
        }
    }
}

void TWykres3D::rysujPowierzchnie(QPainter& p, int ktora, bool trojwymiar)
{
    const auto& u = uklad_;
    const int e = model_.Elewacja(), a = model_.Azymut();
    const double Wh = zakresX_ / 2.0;
    const auto kolory = ktora == 0 ? model_.KolorBenzyny() : (ktora == 1 ? model_.KolorGazu() : model_.KolorRoznicy());
    const auto wartosc = [&](int c, int r) {
        if (ktora < 2)
            return mapa(ktora, c, r);
        const int A = mapa(0, c, r), B = mapa(1, c, r);
        return (A != 0 && B != 0) ? A - B : 0;
    };
    const auto punkt = [&](int c, int r, double z) {
        const double uu = static_cast<double>(256.0L * c / Kolumny - 128);
        const double v = static_cast<double>(100.0L * r / Wiersze + 100.0L * c * r / (Kolumny * Wiersze * Wiersze) - 50);
        return rz(uu, v, z - Wh);
    };
    if (trojwymiar) {
        if (e > 20) {
            for (int c = Kolumny - 1; c >= 1; --c)
                for (int r = Wiersze - 1; r >= 1; --r) {
                    const int v[4] = {wartosc(c, r), wartosc(c - 1, r), wartosc(c - 1, r - 1), wartosc(c, r - 1)};
                    if (ktora < 2) {
                        if (!zazn(ktora == 0 ? 7 : 8) || !v[0] || !v[1] || !v[2] || !v[3])
                            continue;
                        pioro(p, kolorW(kolory[0]));
                        p.setBrush(kolorW(MapaModel::Odcien(kolory[0], 256 - v[0])));
                    } else {
                        pioro(p, kolorW(kolory[1]));
                        p.setBrush(kolorW(kolory[2]));
                    }
                    const double dz = ktora < 2 ? 0 : Wh;
                    const QPoint q[4] = {punkt(c, r, v[0] + dz), punkt(c - 1, r, v[1] + dz), punkt(c - 1, r - 1, v[2] + dz),
                                         punkt(c, r - 1, v[3] + dz)};
                    p.drawPolygon(q, 4);
                }
        }
        const bool jedna = zazn(7) != zazn(8);
        for (int c = 0; c < Kolumny; ++c)
            for (int r = 0; r < Wiersze; ++r) {
                int v = wartosc(c, r);
                if (ktora == 2) {
                    const int A = mapa(0, c, r), B = mapa(1, c, r);
                    v = (A != 0 && B != 0) ? ((zakresX_ / 2 + A - B) % 256 + 256) % 256 : 0;
                }
                if (v == 0)
                    continue;
                int s = 1;
                QColor kolor = kolorW(kolory[1]);
                if (e > 20 && (zazn(7) || zazn(8))) {
                    if (ktora < 2 && !zazn(ktora == 0 ? 7 : 8))
                        continue;
                    kolor = kolorW(ktora == 2 ? kolory[1] : kolory[0]);
                    s = ktora == 2 ? 2 : (jedna ? 2 : 1);
                }
                pioro(p, kolor);
                p.setBrush(Qt::NoBrush);
                const QPoint q = punkt(c, r, ktora == 2 ? v : v);
                p.drawRect(prostokat(q.x() - s, q.y() - s, q.x() + s, q.y() + s));
            }
        if (ktora == 2 || e > 20 || (a >= 39 && a <= 49))
            return;
    }
    if (ktora == 2)
        return;
    // Full-load line.
    std::vector<Trend::Punkt> punkty;
    for (int r = 0; r <= Wiersze - 4 && punkty.size() < 64; ++r) {
        int suma = 0, n = 0;
        for (int c = r / 6; c <= Kolumny / 2; ++c)
            if (const int v = mapa(ktora, c, r)) {
                suma += v;
                ++n;
            }
        if (n == 0)
            continue;
        const int m = suma / n;
        if (trojwymiar) {
            const QPoint q = rz(static_cast<double>(256.0L * (r * 4.0L / Wiersze + 1) / Kolumny - 128),
                                static_cast<double>(100.0L * r / Wiersze - 50), m - Wh);
            punkty.push_back({q.x(), q.y()});
        } else {
            punkty.push_back({u.lewy + m * u.szerokosc / zakresX_, Obetnij(u.dol - static_cast<Rzecz>(u.wysokosc) / Wiersze * r)});
        }
    }
    for (int c = Kolumny / 2; c < Kolumny && punkty.size() < 64; ++c) {
        const int m = std::max({mapa(ktora, c, Wiersze - 1), mapa(ktora, c, Wiersze - 2), mapa(ktora, c, Wiersze - 3)});
        if (m == 0)
            continue;
        if (trojwymiar) {
            const QPoint q = rz(static_cast<double>(256.0L * c / Kolumny - 128),
                                static_cast<double>(100.0L * (Wiersze - 1) / Wiersze - 50), m - Wh);
            punkty.push_back({q.x(), q.y()});
        } else {
            punkty.push_back({u.lewy + m * u.szerokosc / zakresX_,
                              Obetnij(u.dol - static_cast<Rzecz>(u.wysokosc) / Wiersze * (Wiersze - 1))});
        }
    }
    Trend::Uklad uk;
    uk.zamiana = trojwymiar && a <= 45;
    uk.przytnij = !trojwymiar;
    uk.dolWykresu = u.dol;
    uk.wysokoscWykresu = u.wysokosc;
    const auto linia = Trend::Linia(punkty, 3, uk);
    if (linia.size() < 2)
        return;
    pioro(p, kolorW(kolory[0]), 3);
    QPolygon poly;
    for (const auto& q : linia)
        poly << QPoint(q.x, q.y);
    p.drawPolyline(poly);
}

void TWykres3D::rysujMoc(QPainter& p, int ktora)
{
    const auto& u = uklad_;
    if (zakresX_ == 0)
        return;
    std::vector<Trend::Punkt> punkty;
    for (int r = 0; r < Wiersze && punkty.size() < 64; ++r) {
        int suma = 0, n = 0;
        for (int c = r / 6; c <= r / 6 + 4; ++c)
            if (const int v = mapa(ktora, c, r)) {
                suma += v;
                ++n;
            }
        if (n)
            punkty.push_back({u.lewy + (suma / n) * u.szerokosc / zakresX_,
                              Obetnij(u.dol - static_cast<Rzecz>(u.wysokosc) / Wiersze * static_cast<Rzecz>(0.625) * r)});
    }
    if (punkty.empty())
        return;
    int m = 0, k = 5;
    for (int c = 5; c < Kolumny && punkty.size() < 64; ++c) {
        const int v = mapa(ktora, c, Wiersze - 1);
        if (v > m && c > k) {
            punkty.push_back({u.lewy + v * u.szerokosc / zakresX_,
                              Obetnij(u.dol - static_cast<Rzecz>(u.wysokosc) / Wiersze * static_cast<Rzecz>(0.8) * (k + 15))});
            m = v;
            k = c;
        }
    }
    Trend::Uklad uk;
    uk.przytnij = true;
    uk.dolWykresu = u.dol;
    uk.wysokoscWykresu = u.wysokosc;
    const auto linia = Trend::Linia(punkty, 3, uk);
    if (linia.size() < 2)
        return;
    pioro(p, kolorW(ktora == 0 ? model_.KolorBenzyny()[0] : model_.KolorGazu()[0]), 3);
    QPolygon poly;
    for (const auto& q : linia)
        poly << QPoint(q.x, q.y);
    p.drawPolyline(poly);
}

void TWykres3D::rysujKrawedzie3D(QPainter& p)
{
    const int e = model_.Elewacja(), a = model_.Azymut();
    const double Wh = zakresX_ / 2.0, xr = zakresX_;
    const bool standard = nastawa(63) == 0;
    const auto linia = [&](double u1, double v1, double w1, double u2, double v2, double w2) {
        p.drawLine(rz(u1, v1, w1), rz(u2, v2, w2));
    };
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

void TWykres3D::rysujMnoznik(QPainter& p, int tryb)
{
    const auto& u = uklad_;
    auto& mn = model_.Mnoznik();
    const int s63 = nastawa(63);
    if (s63 == 0)
        model_.DopasujZakresMnoznika();
    if (mn.Wybrany() >= 0 && mn.PunktKrzywej(mn.Wybrany()).y == 0)
        mn.UstawWybrany(0);
    if (s63 == 1)
        mn.UstawWybrany(15);
    const int a = model_.Azymut();
    const double Wh = zakresX_ / 2.0;
    const auto rzutuj = [&](int x, int y) -> QPoint {
        if (tryb == 0)
            return {Obetnij(static_cast<Rzecz>(x) * u.szerokosc / zakresX_ + u.lewy + 1),
                    Obetnij(u.dol - y * u.wysokosc * static_cast<Rzecz>(0.004) + 1)};
        if (a > 45)
            return rz(-U, static_cast<double>(y * 0.4L - 50), x - Wh);
        return rz(-U, static_cast<double>(50 - x * 100.0L / zakresX_), static_cast<double>(zakresX_ / 255.0L * y - Wh));
    };
    punktyMnoznika_.clear();
    wybranyEkranowo_ = -1;
    for (int i = 0; i < KrzywaMnoznika::LiczbaPunktow; ++i) {
        const auto pt = mn.PunktKrzywej(i);
        if (pt.x > zakresX_ || pt.y == 0)
            continue;
        if (i == mn.Wybrany())
            wybranyEkranowo_ = static_cast<int>(punktyMnoznika_.size());
        punktyMnoznika_.push_back(rzutuj(pt.x, pt.y));
    }
    if (s63 == 0) {
        pioro(p, Srebrny);
        QPolygon linia;
        for (int i = 0; i < zakresX_; ++i)
            linia << rzutuj(i, model_.Obraz().Mnoznik2D(i));
        p.drawPolyline(linia);
    }
    if (s63 == 1) {
        rysujWskaznikMieszanki(p);
        return;
    }
    const bool fokus = maFokus();
    if (punktyMnoznika_.empty())
        return;
    pioro(p, (mn.Wybrany() < 0 && fokus) ? Pomarancz : Fiolet, 3);
    p.drawPolyline(punktyMnoznika_.data(), static_cast<int>(punktyMnoznika_.size()));
    pioro(p, Qt::black);
    for (std::size_t j = 0; j < punktyMnoznika_.size(); ++j) {
        p.setBrush((static_cast<int>(j) == wybranyEkranowo_ && fokus) ? Pomarancz : Fiolet);
        const QPoint q = punktyMnoznika_[j];
        p.drawRect(prostokat(q.x() - 3, q.y() - 3, q.x() + 3, q.y() + 3));
    }
    if (wybranyEkranowo_ >= 0 && fokus) {
        const auto pt = mn.PunktKrzywej(mn.Wybrany());
        const QPoint q = punktyMnoznika_[static_cast<std::size_t>(wybranyEkranowo_)];
        QString t1 = Format01(pt.x * 0.1);
        if (t1.size() == 3)
            t1.prepend(QStringLiteral("  "));
        czcionka(p, 8);
        p.setBackgroundMode(Qt::OpaqueMode);
        p.setBackground(TloPodpowiedzi);
        p.setPen(Qt::black);
        tekst(p, q.x() + 3, q.y() + 3, t1);
        tekst(p, q.x() + 3, q.y() + 15, Format001(pt.y * 0.01));
        p.setBackgroundMode(Qt::TransparentMode);
    }
}

void TWykres3D::rysujWskaznikMieszanki(QPainter& p)
{
    if (!skalaObecna_)
        return;
    const auto& u = uklad_;
    const int v = WartoscWskaznika(nastawa(95));
    const int sx = u.skalaX;
    wskaznikY_ = Obetnij(skalaDol_ - v * skalaWys_ * static_cast<Rzecz>(0.005));
    const int y = wskaznikY_;
    const QColor twarz = palette().color(QPalette::Button);
    pioro(p, Qt::black);
    p.setBrush(u.skalaWysOdn <= 200 ? twarz : QColor(Qt::white));
    p.drawRoundedRect(prostokat(sx - 14, y - 7, sx + 14, y + 7), 2.5, 2.5);
    if (u.skalaWysOdn > 200) {
        czcionka(p, 8, true);
        const QString t = QStringLiteral(" ") + Format001(v * 0.01) + QStringLiteral(" ");
        p.setBackgroundMode(Qt::OpaqueMode);
        p.setBackground(twarz);
        tekst(p, sx - p.fontMetrics().horizontalAdvance(t) / 2, u.skalaDolOdn - 20, t);
        p.setBackgroundMode(Qt::TransparentMode);
        czcionka(p, 8);
    }
    pioro(p, twarz.lighter(104), 2);
    p.drawLine(sx - 8, y - 5, sx + 8, y - 5);
    pioro(p, twarz.darker(104), 2);
    p.drawLine(sx - 8, y + 5, sx + 8, y + 5);
    pioro(p, Qt::black);
    p.setBrush(maFokus() ? Pomarancz : Fiolet);
    p.drawRect(prostokat(sx - 8, y - 3, sx + 8, y + 3));
}

void TWykres3D::rysujTabeleMap(QPainter& p)
{
    const auto& u = uklad_;
    const int s = szczegoly_ ? 1 : 4, s2 = szczegoly_ ? 1 : 5;
    pioro(p, Srebrny);
    for (int c = s; c < Kolumny; c += s) {
        const int x = (c + 1) * u.szerokoscKolumny + u.siatkaLewy;
        p.drawLine(x, u.siatkaDol, x, u.siatkaDol - u.wysokoscWiersza * Wiersze);
    }
    for (int r = s2; r < Wiersze; r += s2) {
        const int y = u.siatkaDol - u.wysokoscWiersza * r;
        p.drawLine(u.siatkaLewy + u.szerokoscKolumny, y, u.siatkaLewy + (Kolumny + 1) * u.szerokoscKolumny, y);
    }
    for (int c = 0; c < Kolumny; ++c)
        for (int r = 0; r < Wiersze; ++r)
            rysujKomorke(p, c, r, QString(), 100);
    const QColor kb = kolorW(model_.KolorBenzyny()[0]), kg = kolorW(model_.KolorGazu()[0]);
    const bool b7 = zazn(7), b8 = zazn(8);
    if (szczegoly_ && u.wysokoscWiersza >= 31) {
        czcionka(p, 8);
        p.setPen(Szary);
        for (int c = 0; c < Kolumny; ++c)
            for (int r = 0; r < Wiersze; ++r) {
                const int x = (c + 2) * u.szerokoscKolumny + u.siatkaLewy - 24;
                if (const int A = mapa(0, c, r))
                    tekst(p, x, u.siatkaDol - (r + 1) * u.wysokoscWiersza + 1, Ogolny(static_cast<double>(A * static_cast<Rzecz>(0.1))));
                if (const int B = mapa(1, c, r); B && b8)
                    tekst(p, x, u.siatkaDol - r * u.wysokoscWiersza - 14, Ogolny(static_cast<double>(B * static_cast<Rzecz>(0.1))));
            }
    }
    p.setBrush(Qt::NoBrush);
    const bool wysokie = u.wysokoscWiersza * 3 >= u.szerokoscKolumny;
    if (szczegoly_) {
        czcionka(p, wysokie ? Obetnij(u.szerokoscKolumny * static_cast<Rzecz>(0.12) + 4) : Obetnij(u.wysokoscWiersza * static_cast<Rzecz>(0.29) + 4), true);
        const int h = p.fontMetrics().height();
        for (int c = 0; c < Kolumny; ++c)
            for (int r = 0; r < Wiersze; ++r) {
                const int A = mapa(0, c, r), B = mapa(1, c, r);
                QString t;
                QColor kolor;
                if (b7 && b8 && A && B) {
                    const int d = A - B;
                    kolor = d >= 11 ? kb : (d >= -10 ? Szary : kg);
                    t = Format01(d * 0.1);
                } else if (b7 && A) {
                    kolor = kb;
                    t = Format01(A * 0.1);
                } else if (b8 && !b7 && B) {
                    kolor = kg;
                    t = Format01(B * 0.1);
                }
                if (t.isEmpty())
                    continue;
                p.setPen(kolor);
                tekst(p, u.szerokoscKolumny / 10 + u.siatkaLewy + (c + 1) * u.szerokoscKolumny + 1,
                      (u.wysokoscWiersza - h) / 2 + u.siatkaDol - (r + 1) * u.wysokoscWiersza, t);
            }
        czcionka(p, 8);
        return;
    }
    if (!b7 && !b8)
        return;
    czcionka(p, wysokie ? Obetnij(u.szerokoscKolumny * static_cast<Rzecz>(0.6) + 4) : u.wysokoscWiersza + 4);
    const int h = p.fontMetrics().height();
    for (int c0 = 0; c0 < Kolumny; c0 += 4)
        for (int r0 = 0; r0 < Wiersze; r0 += 5) {
            int suma = 0, n = 0;
            for (int c = c0; c < std::min(c0 + 4, Kolumny); ++c)
                for (int r = r0; r < std::min(r0 + 5, Wiersze); ++r) {
                    const int A = mapa(0, c, r), B = mapa(1, c, r);
                    if (b7 && b8) {
                        if (A && B) {
                            suma += A - B;
                            ++n;
                        }
                    } else if (b7 ? A != 0 : B != 0) {
                        suma += b7 ? A : B;
                        ++n;
                    }
                }
            if (n < 2)
                continue;
            const int sr = suma / n;
            p.setPen(b7 && b8 ? (sr >= 11 ? kb : (sr >= -10 ? Szary : kg)) : (b7 ? kb : kg));
            tekst(p, u.siatkaLewy + (c0 + 2) * u.szerokoscKolumny,
                  Obetnij(u.siatkaDol - (r0 + 2.5L) * u.wysokoscWiersza - h / 2), Format01(sr * 0.1));
        }
    czcionka(p, 8);
}

void TWykres3D::rysujKorekty(QPainter& p)
{
    const auto& u = uklad_;
    const int baza = zazn(16) ? 144 : (zazn(17) ? 160 : (zazn(18) ? 128 : 0));
    punktyKorekty_.clear();
    if (baza == 0)
        return;
    auto& k = model_.Korekcje();
    k.UstawBaze(baza);
    const bool cisnienie = baza == 128;
    const auto sy = [&](int y) { return Obetnij(u.dol - u.wysokosc * static_cast<Rzecz>(y - 64) * static_cast<Rzecz>(0.0078125) + 1); };
    int wybranyEkranowo = -1;
    for (int i = 0; i < KrzyweKorekcji::LiczbaPunktow; ++i) {
        const auto pt = k.PunktKrzywej(i);
        if (pt.y == 0)
            continue;
        if (i == k.Wybrany())
            wybranyEkranowo = static_cast<int>(punktyKorekty_.size());
        const int sx = cisnienie ? pt.x * u.szerokosc / 256 + u.lewy + 1 : (pt.x - 98) * u.szerokosc / 130 + u.lewy + 1;
        punktyKorekty_.emplace_back(sx, sy(pt.y));
    }
    if (punktyKorekty_.size() < 2) {
        k.Zeruj(baza, model_.KodZaznaczonejKrzywej());
        punktyKorekty_.clear();
        return;
    }
    pioro(p, Srebrny);
    QPolygon linia;
    auto& obraz = model_.Obraz();
    if (cisnienie)
        for (int i = 0; i <= 255; ++i)
            linia << QPoint(i * u.szerokosc / 256 + u.lewy + 1, sy(obraz.Korekcja(i)));
    else
        for (int i = 0; i <= 130; ++i)
            linia << QPoint(i * u.szerokosc / 130 + u.lewy + 1, sy(obraz.Korekcja(98 + i)));
    p.drawPolyline(linia);
    const bool fokus = maFokus();
    pioro(p, (k.Wybrany() < 0 && fokus) ? Pomarancz : Fiolet, 3);
    p.drawPolyline(punktyKorekty_.data(), static_cast<int>(punktyKorekty_.size()));
    pioro(p, Qt::black);
    for (std::size_t j = 0; j < punktyKorekty_.size(); ++j) {
        p.setBrush((static_cast<int>(j) == wybranyEkranowo && fokus) ? Pomarancz : Fiolet);
        const QPoint q = punktyKorekty_[j];
        p.drawRect(prostokat(q.x() - 3, q.y() - 3, q.x() + 3, q.y() + 3));
    }
    if (wybranyEkranowo >= 0 && fokus) {
        const auto pt = k.PunktKrzywej(k.Wybrany());
        const QPoint q = punktyKorekty_[static_cast<std::size_t>(wybranyEkranowo)];
        const QString t1 = cisnienie ? Format001(pt.x * 0.01) + QStringLiteral("Bar") : QString::number(pt.x - 128) + QStringLiteral("°C");
        const int proc = Obetnij(pt.y * static_cast<Rzecz>(0.78125) - 100);
        const QString t2 = (pt.y >= 129 ? QStringLiteral("+") : QString()) + QString::number(proc) + QStringLiteral("%");
        czcionka(p, 8);
        p.setBackgroundMode(Qt::OpaqueMode);
        p.setBackground(TloPodpowiedzi);
        p.setPen(Qt::black);
        tekst(p, q.x() + 3, q.y() + 3, t1);
        tekst(p, q.x() + 3, q.y() + 15, t2);
        p.setBackgroundMode(Qt::TransparentMode);
    }
}

void TWykres3D::rysujHistorie(QPainter& p)
{
    if (model_.TrybKursora() == 0)
        return;
    const int W = roboczy_.width(), H = roboczy_.height();
    const int pasek = uklad_.pasekHistorii;
    int n = MapaModel::DlugoscHistorii, pomin = 0;
    Rzecz skalaX = static_cast<Rzecz>(W - 122) / 600;
    const Rzecz skalaY = static_cast<Rzecz>(pasek - 14) / historiaMaks_;
    if (skalaX < 1) {
        skalaX = 1;
        n = std::max(W - 122, 0);
        pomin = 600 - n;
    }
    historiaMaks_ = 52;
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    pioro(p, Szary);
    p.setBrush(Blekit);
    p.drawRect(prostokat(118, H - pasek + 8, W - 4, H - 4));
    const int pierscienie = model_.TrybKursora() == 2 ? 2 : 1;
    const QColor kolory[2] = {Fiolet, QColor(255, 0, 255)};
    for (int pr = 0; pr < pierscienie; ++pr) {
        QPolygon linia;
        for (int i = 0; i < n; ++i) {
            const int k = (i + model_.PozycjaHistorii() + pomin) % 600;
            const int v = model_.Historia(pr, k);
            if (v > 55)
                historiaMaks_ = 256;
            linia << QPoint(Obetnij(i * skalaX + 118), Obetnij(H - 6 - skalaY * v));
        }
        pioro(p, kolory[pr]);
        p.drawPolyline(linia);
    }
}

// ---------------------------------------------------------------- mouse

void TWykres3D::ustawCelObrotu(int x, int y)
{
    if (const auto cel = CelObrotu(x, y, width())) {
        model_.UstawCelObrotu(cel->first, cel->second);
        obrot_.start();
    }
}

bool TWykres3D::naciskKorekty(int x, int y, bool prawy)
{
    const auto& u = uklad_;
    setFocus(Qt::MouseFocusReason);
    if (u.szerokosc == 0 || u.wysokosc == 0)
        return false;
    auto& k = model_.Korekcje();
    const int baza = model_.BazaZaznaczonejKrzywej();
    k.UstawBaze(baza);
    auto [X, Y] = PozycjaKorekty(x, y, u, baza == KrzyweKorekcji::BazaCisnienia);
    // A press in the margin or on the right edge would give a position off the curve's axis.
    X = std::clamp(X, KrzyweKorekcji::MinX(baza), KrzyweKorekcji::MaxX(baza));
    if (prawy) {
        for (int i = 1; i < KrzyweKorekcji::LiczbaPunktow; ++i)
            if (k.PunktKrzywej(i).y == 0) {
                k.UstawPunkt(i, {X, model_.Obraz().Korekcja(X)});
                k.UstawWybrany(i);
                model_.PrzeliczKorekte(i, 1);
                Rysuj();
                break;
            }
        return true;
    }
    std::vector<std::pair<int, PunktXY>> punkty;
    for (int i = 0; i < KrzyweKorekcji::LiczbaPunktow; ++i)
        if (const auto pt = k.PunktKrzywej(i); pt.y != 0)
            punkty.push_back({i, {pt.x, pt.y}});
    k.UstawWybrany(NajblizszyPunkt(punkty, X, Y));
    Rysuj();
    return true;
}

bool TWykres3D::naciskMnoznika(int x, int y, bool prawy)
{
    const auto& u = uklad_;
    auto& mn = model_.Mnoznik();
    const int widok = model_.AktualnyWidok();
    if (widok == MapaModel::Wykres3D) {
        if (prawy)
            return true;
        setFocus(Qt::MouseFocusReason);
        std::vector<int> niepuste;
        for (int i = 0; i < KrzywaMnoznika::LiczbaPunktow; ++i)
            if (const auto pt = mn.PunktKrzywej(i); pt.x != 0 || pt.y != 0)
                niepuste.push_back(i);
        int wybrany = -1;
        for (std::size_t j = 0; j < punktyMnoznika_.size(); ++j)
            if (std::abs(x - punktyMnoznika_[j].x()) < 6 && std::abs(y - punktyMnoznika_[j].y()) < 6) {
                wybrany = j < niepuste.size() ? niepuste[j] : -1;
                break;
            }
        mn.UstawWybrany(wybrany);
        Rysuj();
        return true;
    }
    setFocus(Qt::MouseFocusReason);
    if (u.szerokosc == 0 || u.wysokosc == 0)
        return false;
    auto [X, Y] = PozycjaMnoznika(x, y, u, zakresX_);
    // The margin beside the plot would give a time outside the axis; keep it on the axis.
    X = std::clamp(X, 0, zakresX_);
    if (prawy) {
        for (int i = 1; i < KrzywaMnoznika::LiczbaPunktow - 1; ++i)
            if (const auto pt = mn.PunktKrzywej(i); pt.x == 0 || pt.y == 0) {
                mn.UstawPunkt(i, {X, model_.Obraz().Mnoznik2D(X)});
                mn.UstawWybrany(i);
                model_.PrzeliczMnoznik(KrzywaMnoznika::PierwszaNastawa + 2 * i, 2, false);
                Rysuj();
                break;
            }
        return true;
    }
    std::vector<std::pair<int, PunktXY>> punkty;
    for (int i = 0; i < KrzywaMnoznika::LiczbaPunktow; ++i)
        if (const auto pt = mn.PunktKrzywej(i); pt.y != 0)
            punkty.push_back({i, {pt.x, pt.y}});
    mn.UstawWybrany(NajblizszyPunkt(punkty, X, Y));
    Rysuj();
    return true;
}

void TWykres3D::mousePressEvent(QMouseEvent* e)
{
    const int x = e->position().toPoint().x(), y = e->position().toPoint().y();
    const bool prawy = (e->buttons() & Qt::RightButton) || e->button() == Qt::RightButton;
    const auto& u = uklad_;
    const int widok = model_.AktualnyWidok();
    const int s63 = nastawa(63);
    const bool widokMnoznika = widok == 0 || widok == 1 || widok == 3 || (widok == 4 && zazn(MapaModel::PrzMnoznik));
    bool dalej = true;
    if (widok == MapaModel::Wykres3D && CelObrotu(x, y, width())) {
        ustawCelObrotu(x, y);
    } else if (skalaObecna_ && u.skalaX - 33 < x && x < u.skalaX + 33 && u.skalaDolOdn - u.skalaWysOdn < y && y < u.skalaDolOdn) {
        setFocus(Qt::MouseFocusReason);
        if (std::abs(x - u.skalaX) < 14 && std::abs(y - wskaznikY_) < 7)
            ciagnienie_ = true;
    } else if (widok == MapaModel::Korekty && !zazn(MapaModel::PrzOdObrotow) && model_.BazaZaznaczonejKrzywej() != 0
               && u.lewy <= x && x <= u.lewy + u.szerokosc && u.dol - u.wysokosc <= y && y <= u.dol) {
        dalej = naciskKorekty(x, y, prawy);
    } else if (s63 == 0 && widokMnoznika && u.lewy - 5 <= x && x <= u.lewy + u.szerokosc + 5
               && u.dol - u.wysokosc - 5 <= y && y <= u.dol + 5) {
        dalej = naciskMnoznika(x, y, prawy);
    } else if (s63 == 0 && widok == MapaModel::Wykres3D && !prawy) {
        dalej = naciskMnoznika(x, y, prawy);
    }
    if (!dalej)
        return;
    if (model_.Kliknij(x, y)) {
        if (model_.ObrotWlaczony())
            obrot_.start();
        else
            obrot_.stop();
        RysujStatyczne();
        Rysuj();
    }
}

void TWykres3D::mouseMoveEvent(QMouseEvent* e)
{
    const int x = e->position().toPoint().x(), y = e->position().toPoint().y();
    if (ciagnienie_) {
        model_.UstawMnoznik(MnoznikZeSkali(y, skalaDol_, skalaWys_));
        Rysuj();
    } else if (model_.AktualnyWidok() == MapaModel::Wykres3D && (e->buttons() & Qt::LeftButton)) {
        ustawCelObrotu(x, y);
    }
}

void TWykres3D::mouseReleaseEvent(QMouseEvent*)
{
    ciagnienie_ = false;
}

// ---------------------------------------------------------------- keys

bool TWykres3D::KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (!isVisible() || !maFokus())
        return false;
    if (key == Qt::Key_1) {
        szczegoly_ = uzbrojony_ ? !szczegoly_ : false;
        if (modifiers & Qt::ControlModifier)
            uzbrojony_ = true;
        Rysuj();
        return true;
    }
    uzbrojony_ = false;
    const int widok = model_.AktualnyWidok();
    if (widok == MapaModel::Korekty) {
        if (zazn(MapaModel::PrzOdObrotow) || model_.BazaZaznaczonejKrzywej() == 0)
            return false;
        return klawiszKorekty(key);
    }
    if (widok <= 3 || (widok == 4 && zazn(MapaModel::PrzMnoznik))) {
        if (nastawa(63) == 1) {
            if (key != Qt::Key_Up && key != Qt::Key_Down)
                return false;
            model_.Mnoznik().ZmienY(key == Qt::Key_Up ? 1 : -1, model_.Szeroki());
            Rysuj();
            return true;
        }
        return klawiszMnoznika(key);
    }
    return false;
}

bool TWykres3D::klawiszKorekty(int key)
{
    auto& k = model_.Korekcje();
    const int baza = model_.BazaZaznaczonejKrzywej();
    k.UstawBaze(baza);
    const int kod = model_.KodZaznaczonejKrzywej();
    const int s = k.Wybrany();
    const auto pt = [&](int i) { return k.PunktKrzywej(i); };
    const int dolna = KrzyweKorekcji::MinX(baza), gorna = KrzyweKorekcji::MaxX(baza);
    const auto beep = [] { QApplication::beep(); };
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_Home:
        if (s < 1) {
            beep();
            return true;
        }
        for (int i = s - 1; i >= 0; --i)
            if (pt(i).y != 0) {
                k.UstawWybrany(i);
                break;
            }
        break;
    case Qt::Key_PageDown:
    case Qt::Key_End:
        if (s > 6) {
            beep();
            return true;
        }
        for (int i = s + 1; i <= 7; ++i)
            if (pt(i).y != 0) {
                k.UstawWybrany(i);
                break;
            }
        break;
    case Qt::Key_Left: {
        if (s < 1 || s > 6 || pt(s).x <= dolna) {
            beep();
            return true;
        }
        int sasiad = -1;
        for (int i = 0; i <= s && sasiad < 0; ++i)
            if (pt(i).y != 0 && pt(i).x == pt(s).x - 1)
                sasiad = i;
        if (sasiad >= 0) {
            k.UstawWybrany(sasiad);
        } else {
            k.UstawPunkt(s, {pt(s).x - 1, pt(s).y});
            model_.PrzeliczKorekte(s, 1);
        }
        break;
    }
    case Qt::Key_Right: {
        if (s < 1 || s > 6 || pt(s).x >= gorna) {
            beep();
            return true;
        }
        int sasiad = -1;
        for (int i = 7; i >= s && sasiad < 0; --i)
            if (pt(i).y != 0 && pt(i).x == pt(s).x + 1)
                sasiad = i;
        if (sasiad >= 0) {
            k.UstawWybrany(sasiad);
        } else {
            k.UstawPunkt(s, {pt(s).x + 1, pt(s).y});
            model_.PrzeliczKorekte(s, 1);
        }
        break;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
        model_.ZmienKorekte(key == Qt::Key_Up ? 1 : -1);
        break;
    case Qt::Key_Insert: {
        int i = 1;
        while (i <= 7 && pt(i).y != 0)
            ++i;
        if (i > 6) {
            beep();
            return true;
        }
        int j = i;
        while (j < 7 && pt(j).y == 0)
            ++j;
        const int x = (pt(i - 1).x + pt(j).x) / 2;
        k.UstawPunkt(i, {x, model_.Obraz().Korekcja(x)});
        k.UstawWybrany(i);
        model_.PrzeliczKorekte(i, 1);
        break;
    }
    case Qt::Key_Delete:
        if (s < 1 || s > 6) {
            beep();
            return true;
        }
        k.UstawPunkt(s, {0, 0});
        k.PrzeliczKorekte(0, KrzyweKorekcji::LiczbaPunktow, kod);
        for (int i = s - 1; i >= 0; --i)
            if (pt(i).y != 0) {
                k.UstawWybrany(i);
                break;
            }
        break;
    default:
        return false;
    }
    Rysuj();
    return true;
}

bool TWykres3D::klawiszMnoznika(int key)
{
    auto& mn = model_.Mnoznik();
    const int s = mn.Wybrany();
    const auto pt = [&](int i) { return mn.PunktKrzywej(i); };
    const auto liczy = [&](int i) { return pt(i).y != 0 && pt(i).x <= zakresX_; };
    const auto beep = [] { QApplication::beep(); };
    const int ostatni = KrzywaMnoznika::LiczbaPunktow - 1;
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_Home:
        if (s < 1) {
            beep();
            return true;
        }
        for (int i = s - 1; i >= 0; --i)
            if (liczy(i)) {
                mn.UstawWybrany(i);
                break;
            }
        break;
    case Qt::Key_PageDown:
    case Qt::Key_End:
        if (s > 14) {
            beep();
            return true;
        }
        for (int i = s + 1; i <= ostatni; ++i)
            if (liczy(i)) {
                mn.UstawWybrany(i);
                break;
            }
        break;
    case Qt::Key_Left: {
        if (!(s > 0 && s < ostatni && pt(s).x != 0)) {
            beep();
            return true;
        }
        int sasiad = -1;
        for (int i = 0; i <= s && sasiad < 0; ++i)
            if (pt(i).y != 0 && pt(i).x + 1 == pt(s).x)
                sasiad = i;
        if (sasiad >= 0) {
            mn.UstawWybrany(sasiad);
        } else {
            mn.UstawPunkt(s, {pt(s).x - 1, pt(s).y});
            model_.PrzeliczMnoznik(KrzywaMnoznika::PierwszaNastawa + 2 * s, 1, false);
        }
        break;
    }
    case Qt::Key_Right: {
        if (!(s >= 1 && s <= 14 && pt(s).x <= zakresX_)) {
            beep();
            return true;
        }
        int sasiad = -1;
        for (int i = ostatni; i >= s && sasiad < 0; --i)
            if (pt(i).y != 0 && pt(i).x == pt(s).x + 1)
                sasiad = i;
        if (sasiad >= 0) {
            mn.UstawWybrany(sasiad);
        } else {
            mn.UstawPunkt(s, {pt(s).x + 1, pt(s).y});
            model_.PrzeliczMnoznik(KrzywaMnoznika::PierwszaNastawa + 2 * s, 1, false);
        }
        break;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
        model_.Mnoznik().ZmienY(key == Qt::Key_Up ? 1 : -1, model_.Szeroki());
        break;
    case Qt::Key_Insert: {
        int i = 1;
        while (i <= 14 && pt(i).x != 0 && pt(i).y != 0)
            ++i;
        int j = i;
        while (j <= 14 && !(pt(j).x != 0 && pt(j).y != 0))
            ++j;
        if (i == 1 && j == 15) {
            mn.UstawPunkt(1, {100, (pt(0).y + pt(ostatni).y) / 2});
            mn.UstawWybrany(1);
            model_.PrzeliczMnoznik(66, 2, true);
        } else if (i == j || s < 0 || i > 14) {
            // Without a selected point there is nothing to copy the new point from.
            beep();
            return true;
        } else {
            const int x = pt(s).x + 10 < pt(j).x ? pt(s).x + 10 : pt(s).x + 1;
            mn.UstawPunkt(i, {x, pt(s).y});
            mn.UstawWybrany(i);
            model_.PrzeliczMnoznik(KrzywaMnoznika::PierwszaNastawa + 2 * i, 2, true);
        }
        break;
    }
    case Qt::Key_Delete:
        if (s < 1 || s > 14) {
            beep();
            return true;
        }
        mn.UstawPunkt(s, {0, 0});
        model_.PrzeliczMnoznik(KrzywaMnoznika::PierwszaNastawa + 2 * s, 2, true);
        for (int i = s - 1; i >= 0; --i)
            if (liczy(i)) {
                mn.UstawWybrany(i);
                break;
            }
        break;
    default:
        return false;
    }
    Rysuj();
    return true;
}

bool TWykres3D::KeyDownSiatki(int key, Qt::KeyboardModifiers modifiers)
{
    if (!siatka_ || (key != Qt::Key_Up && key != Qt::Key_Down))
        return false;
    const bool ctrl = modifiers & Qt::ControlModifier, alt = modifiers & Qt::AltModifier;
    if (!ctrl && !alt)
        return false;
    const int rows = Wiersze;
    // The selection's data cells: the header row and column carry only labels, and a
    // selection made of several ranges (Ctrl+click) counts with every range.
    QList<QTableWidgetSelectionRange> zakresy;
    if (alt) {
        zakresy.append(QTableWidgetSelectionRange(1, 1, rows, Kolumny));
    } else {
        zakresy = siatka_->selectedRanges();
        if (zakresy.isEmpty())
            zakresy.append(QTableWidgetSelectionRange(siatka_->currentRow(), siatka_->currentColumn(),
                                                      siatka_->currentRow(), siatka_->currentColumn()));
    }
    auto& obraz = model_.Obraz();
    std::vector<bool> zmienione(static_cast<std::size_t>(Kolumny * rows), false);
    int pierwsza = -1, ostatnia = -1;
    // Only the controller's own cells are edited and reported: the rest of the grid lies
    // outside its table.
    const int kolumnySterownika = model_.KolumnyTablicySterownika() > 0 ? model_.KolumnyTablicySterownika() : Kolumny;
    const int wierszeSterownika = model_.WierszeTablicySterownika() > 0 ? model_.WierszeTablicySterownika() : rows;
    for (const auto& z : zakresy) {
        const int left = std::max(z.leftColumn(), 1), right = std::min(z.rightColumn(), kolumnySterownika);
        const int top = std::max(z.topRow(), rows - wierszeSterownika + 1), bottom = std::min(z.bottomRow(), rows);
        if (left > right || top > bottom)
            continue;
        // Cells are numbered column after column with "rows" cells per column.
        const int od = (left - 1) * rows + (rows - bottom), doKomorki = (right - 1) * rows + (rows - top);
        pierwsza = pierwsza < 0 ? od : std::min(pierwsza, od);
        ostatnia = std::max(ostatnia, doKomorki);
        for (int gc = left; gc <= right; ++gc)
            for (int gr = top; gr <= bottom; ++gr) {
                const int c = gc - 1, r = rows - gr;
                auto&& zmieniona = zmienione[static_cast<std::size_t>(c * rows + r)];
                if (zmieniona)
                    continue;  // ranges that overlap change a cell once
                const int v = obraz.Komorka(ObrazWykresu::Siatka::KorekcjaObrotow, c, r);
                int nowa = v;
                if (key == Qt::Key_Up && v < 150)
                    nowa = v + 1;
                else if (key == Qt::Key_Down && v > 50)
                    nowa = v - 1;
                if (nowa == v)
                    continue;
                obraz.UstawKomorke(ObrazWykresu::Siatka::KorekcjaObrotow, c, r, nowa);
                if (auto* it = siatka_->item(gr, gc)) {
                    it->setText(QString::number(nowa - 100));
                    it->setBackground(QColor::fromRgb(KolorKomorkiKorekty(nowa)));
                }
                zmieniona = true;
            }
    }
    if (std::none_of(zmienione.begin(), zmienione.end(), [](bool b) { return b; }))
        return pierwsza >= 0;
    if (alt)
        obraz.Powiadom(ZdarzenieWykresu::KomorkiKorekcjiObrotow, 0, 256);
    else
        obraz.Powiadom(ZdarzenieWykresu::KomorkiKorekcjiObrotow, pierwsza, ostatnia - pierwsza + 1);
    return true;
}

bool TWykres3D::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    if (obiekt == siatka_ && zdarzenie->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(zdarzenie);
        if (KeyDownSiatki(k->key(), k->modifiers()))
            return true;
    }
    return QWidget::eventFilter(obiekt, zdarzenie);
}
