#include "LTVisualParamControl.h"

#include "NapisWartosci.h"
#include "NumberText.h"
#include "WindowsColour.h"
#include "ZdarzeniaKontrolek.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWidgetItem>
#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

constexpr int WysokoscPoczatkowa = 20;
constexpr int ZapasWysokosci = 3;  // below the bold text height
constexpr int GruboscKrawedzi = 2;  // the etched bottom edge
constexpr int MarginesZnacznikaX = 2;
constexpr int MarginesZnacznikaY = 1;
constexpr int MarginesNazwy = 3;
constexpr int MarginesNazwyBezZnacznika = 5;
constexpr int MarginesWartosci = 3;  // right of the value text
constexpr int WciecieLinii = 3;  // legend line inset from the marker's sides
constexpr int GruboscLinii = 2;

// A label whose size may change asks every layout up to the window to run again when its text
// changes: the live values would lay out the whole window with every frame. The name and the
// value therefore sit in the row with a fixed size, the size their column is given; they take
// a column's share of the width as an ignored-size label would, whatever their text.
class KolumnaNapisu : public QWidgetItem
{
public:
    using QWidgetItem::QWidgetItem;

    QSize sizeHint() const override { return {0, isEmpty() ? 0 : wid->sizeHint().height()}; }
    QSize minimumSize() const override { return {0, isEmpty() ? 0 : wid->minimumSizeHint().height()}; }
    QSize maximumSize() const override { return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX}; }
    Qt::Orientations expandingDirections() const override { return {}; }
    void setGeometry(const QRect& pole) override
    {
        wid->setFixedSize(pole.size());
        QWidgetItem::setGeometry(pole);
    }
};

}  // namespace

LTVisualParamControl::LTVisualParamControl(QWidget* owner, int styl) : QFrame(owner), m_styl(styl)
{
    setAutoFillBackground(true);
    setFixedHeight(WysokoscPoczatkowa);

    m_siatka = new QHBoxLayout(this);
    m_siatka->setSpacing(0);

    m_znacznik = new QWidget(this);
    m_znacznik->setObjectName(QStringLiteral("znacznik"));
    m_znacznik->setCursor(Qt::PointingHandCursor);
    m_znacznik->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_znacznik->installEventFilter(this);

    m_nazwa = new QLabel(QStringLiteral("Pn"), this);
    m_nazwa->setObjectName(QStringLiteral("nazwa"));
    m_nazwa->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_nazwa->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_nazwa->setContentsMargins(MarginesNazwy, 0, 0, 0);

    m_wartosc = new NapisWartosci(this);
    m_wartosc->setObjectName(QStringLiteral("wartosc"));
    m_wartosc->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_wartosc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_wartosc->setContentsMargins(0, 0, MarginesWartosci, 0);
    // A value is plain text; filling its own background (the display's colour, which it
    // inherits) spares the display beneath a repaint whenever the value changes.
    m_wartosc->setTextFormat(Qt::PlainText);
    m_wartosc->setAutoFillBackground(true);
    QFont pogrubiona = m_wartosc->font();
    pogrubiona.setBold(true);
    m_wartosc->setFont(pogrubiona);

    m_siatka->addWidget(m_znacznik);
    m_siatka->addItem(new KolumnaNapisu(m_nazwa));
    m_siatka->addItem(new KolumnaNapisu(m_wartosc));
    UstawDolnaKrawedz(true);
    UstawKolumny(WygladKontrolek::KolumnyPoczatkowe, true);
}

LTVisualParamControl::~LTVisualParamControl()
{
    // Nobody is told anything while the children go.
    OnKomunikat = nullptr;
}

void LTVisualParamControl::SetValue(double wartosc)
{
    m_ostatnia = wartosc;
    if (m_pokazana && *m_pokazana == wartosc)
        return;
    // Displays of parameters the panel does not show (hidden by it, not merely a window not yet
    // on screen) get every live frame too; their text is made once they are shown.
    if (isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide)) {
        m_odlozona = true;
        return;
    }
    PokazWartosc(wartosc);
}

void LTVisualParamControl::showEvent(QShowEvent* zdarzenie)
{
    if (m_odlozona)
        PokazWartosc(*m_ostatnia);
    QFrame::showEvent(zdarzenie);
}

void LTVisualParamControl::PokazWartosc(double wartosc)
{
    m_odlozona = false;
    m_pokazana = wartosc;
    m_wartosc->Pokaz(Tekst(wartosc));
}

// A live value mostly wanders among a few values, and most of its changes keep the text shown;
// the texts of the last few are kept rather than the number formatted again with every frame.
QString LTVisualParamControl::Tekst(double wartosc)
{
    const QChar separator = NumberText::Separator();
    Teksty& t = m_teksty;
    if (t.format != m_parametr.Format || t.jednostka != m_parametr.Unit.Text || t.pokazJednostke != m_pokazJednostke
        || t.trybNapiecia != m_trybNapiecia || t.separator != separator) {
        t.format = m_parametr.Format;
        t.jednostka = m_parametr.Unit.Text;
        t.pokazJednostke = m_pokazJednostke;
        t.trybNapiecia = m_trybNapiecia;
        t.separator = separator;
        t.wartosci.Wyczysc();
    }
    // Keyed by the value's bits: a text is given again only for the very same value (0 and -0,
    // equal as numbers, are two values here), whatever the formatting makes of them.
    const auto bity = std::bit_cast<std::uint64_t>(wartosc);
    if (const QString* tekst = t.wartosci.Uzyj(bity))
        return *tekst;
    return t.wartosci.Dodaj(
        bity, WygladKontrolek::TekstWartosci(m_parametr, wartosc, m_pokazJednostke, m_trybNapiecia, m_styl));
}

void LTVisualParamControl::SetVoltageMode(bool wlaczony)
{
    // Frames give the mode of some parameters with every value; the same mode makes the same
    // value the same text.
    if (wlaczony == m_trybNapiecia)
        return;
    m_trybNapiecia = wlaczony;
    m_pokazana.reset();
}

void LTVisualParamControl::SetName(const QString& tekst)
{
    m_nazwa->setText(tekst);
}

QString LTVisualParamControl::Nazwa() const
{
    return m_nazwa->text();
}

QString LTVisualParamControl::TekstWartosci() const
{
    if (m_odlozona)
        return WygladKontrolek::TekstWartosci(m_parametr, *m_ostatnia, m_pokazJednostke, m_trybNapiecia, m_styl);
    return m_wartosc->text();
}

void LTVisualParamControl::SetColour(std::uint32_t kolor)
{
    m_parametr.DisplayState.Liczby[0] = static_cast<std::int32_t>(kolor);
    PaintMarker();
}

std::uint32_t LTVisualParamControl::KolorZnacznika() const
{
    return static_cast<std::uint32_t>(m_parametr.DisplayState.Liczby[0]);
}

void LTVisualParamControl::SetFontSize(int rozmiar)
{
    QFont zwykla = m_nazwa->font();
    zwykla.setPointSize(rozmiar);
    m_nazwa->setFont(zwykla);
    QFont pogrubiona = m_wartosc->font();
    pogrubiona.setPointSize(rozmiar);
    m_wartosc->setFont(pogrubiona);
    // The labels' fixed sizes keep their new text heights from the row's layout.
    m_siatka->invalidate();
    setFixedHeight(QFontMetrics(pogrubiona).height() + ZapasWysokosci);
}

void LTVisualParamControl::LayoutWide()
{
    if (!m_bezZnacznika)
        return;
    UstawKolumny(WygladKontrolek::KolumnySzerokie, true);
}

void LTVisualParamControl::LayoutCentred()
{
    if (!m_bezZnacznika)
        return;
    m_nazwa->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_nazwa->setContentsMargins(MarginesNazwy, 0, 0, 0);
    UstawKolumny(WygladKontrolek::KolumnyWysrodkowane, true);
}

void LTVisualParamControl::LayoutNoMarker()
{
    if (m_bezZnacznika)
        return;
    m_nazwa->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_nazwa->setContentsMargins(MarginesNazwyBezZnacznika, 0, 0, 0);
    UstawKolumny(WygladKontrolek::KolumnyBezZnacznika, false);
}

void LTVisualParamControl::LayoutNoMarker2()
{
    if (m_bezZnacznika)
        return;
    UstawKolumny(WygladKontrolek::KolumnyBezZnacznika, false);
}

void LTVisualParamControl::UstawKolumny(const WygladKontrolek::Kolumny& kolumny, bool zeZnacznikiem)
{
    m_kolumny = kolumny;
    m_bezZnacznika = !zeZnacznikiem;
    // Hidden, the marker takes no column; shown, the three stretches are the percentages.
    m_znacznik->setHidden(!zeZnacznikiem);
    m_siatka->setStretch(0, zeZnacznikiem ? kolumny[0] : 0);
    m_siatka->setStretch(1, kolumny[1]);
    m_siatka->setStretch(2, kolumny[2]);
    m_siatka->invalidate();
}

void LTVisualParamControl::UstawDolnaKrawedz(bool jest)
{
    m_dolnaKrawedz = jest;
    m_siatka->setContentsMargins(0, 0, 0, jest ? GruboscKrawedzi : 0);
    update();
}

void LTVisualParamControl::UstawStylNazwy(const WygladKontrolek::StylNazwy& styl)
{
    // The injector rows give the style with every frame; it seldom changes.
    if (m_stylNazwy == styl)
        return;
    m_stylNazwy = styl;
    QFont czcionka = m_nazwa->font();
    czcionka.setBold(styl.Pogrubiona);
    czcionka.setStrikeOut(styl.Przekreslona);
    m_nazwa->setFont(czcionka);
    QPalette paleta = m_nazwa->palette();
    paleta.setColor(QPalette::WindowText, windowsColour(styl.Kolor));
    m_nazwa->setPalette(paleta);
}

void LTVisualParamControl::PaintMarker()
{
    m_znacznik->update();
}

void LTVisualParamControl::DoOnZdarzenie(int nadawca, int kod, int numer, int wartosc, void* obiekt,
                                         const std::uint8_t* dane, int dlugosc)
{
    if (OnKomunikat)
        OnKomunikat(nadawca, kod, numer, wartosc, obiekt, dane, dlugosc);
}

void LTVisualParamControl::UstawParametr(const TParametrBiezacy& parametr)
{
    m_parametr = parametr;
    // Another format or unit makes the same value another text.
    m_pokazana.reset();
    PaintMarker();
}

void LTVisualParamControl::SetScopeVisible(bool widoczny)
{
    m_parametr.Shown = widoczny;
}

void LTVisualParamControl::OdswiezJednostke(const QString& tekstJednostki)
{
    m_parametr.Unit.Text = tekstJednostki;
    if (m_ostatnia)
        PokazWartosc(*m_ostatnia);
}

void LTVisualParamControl::SetShowUnit(bool pokaz)
{
    m_pokazJednostke = pokaz;
    m_pokazana.reset();
}

bool LTVisualParamControl::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    if (obiekt != m_znacznik)
        return QFrame::eventFilter(obiekt, zdarzenie);
    switch (zdarzenie->type()) {
    case QEvent::Paint:
        RysujZnacznik();
        return true;
    case QEvent::MouseButtonRelease: {
        const auto* mysz = static_cast<QMouseEvent*>(zdarzenie);
        if (mysz->button() == Qt::LeftButton && m_znacznik->rect().contains(mysz->position().toPoint()))
            DoOnZdarzenie(Nadawca::Kontrolki, ZdarzenieKontrolki::KlikZnacznika, m_parametr.Id,
                          m_parametr.DisplayState.Liczby[0], nullptr, nullptr, 0);
        return true;
    }
    default:
        return QFrame::eventFilter(obiekt, zdarzenie);
    }
}

void LTVisualParamControl::RysujZnacznik()
{
    QPainter p(m_znacznik);
    const QRect pole =
        m_znacznik->rect().adjusted(MarginesZnacznikaX, MarginesZnacznikaY, -MarginesZnacznikaX, -MarginesZnacznikaY);
    p.translate(pole.topLeft());
    const int w = pole.width();
    const int h = pole.height();
    p.setPen(QPen(windowsColour(WygladKontrolek::KolorRamkiZnacznika), 1));
    p.setBrush(Qt::white);
    p.drawRect(0, 0, w - 1, h - 1);
    // The legend line across the middle; an invisible channel leaves the box empty.
    if (m_parametr.Shown) {
        const int srodek = h / 2;
        p.fillRect(QRect(WciecieLinii, srodek, w - 2 * WciecieLinii, GruboscLinii), windowsColour(KolorZnacznika()));
    }
}

void LTVisualParamControl::paintEvent(QPaintEvent* zdarzenie)
{
    QFrame::paintEvent(zdarzenie);
    if (!m_dolnaKrawedz)
        return;
    QPainter p(this);
    const int y = height() - GruboscKrawedzi;
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(0, y, width() - 1, y);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(0, y + 1, width() - 1, y + 1);
}
