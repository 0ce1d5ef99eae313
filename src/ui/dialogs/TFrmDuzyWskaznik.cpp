/*
 * A freely sizable tool window with a caption panel taking 30% of the height above a bold value
 * panel taking 70%. UstawWartosc skips text equal to the last one. Each resize refits both fonts
 * through DopasujCzcionke; the value panel is fitted to the fixed sample Wzor rather than the
 * current text, so its size depends only on the panel. A double-click on the value runs
 * WybierzKolor (by default a QColorDialog) and stores the result as a 0x00BBGGRR int. On close,
 * ZapiszPozycje is called and then OnKomunikat, both with the parameter number.
 */
#include "TFrmDuzyWskaznik.h"

#include "WindowsColour.h"
#include "ZdarzeniaKontrolek.h"

#include <QColorDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

constexpr int NajmniejszaWysokosc = 8;
constexpr int NajwiekszaWysokosc = 199;
constexpr int ZapasWysokosci = 20;
constexpr int ZapasSzerokosci = 40;
constexpr int Szerokosc = 507;
constexpr int Wysokosc = 132;

int doKoloru(const QColor& c)
{
    // Puts red in the low byte, matching windowsColour: RGB(97,193,0) gives 0x00C161.
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

}  // namespace

TFrmDuzyWskaznik::TFrmDuzyWskaznik(QWidget* owner) : QWidget(owner, Qt::Tool)
{
    setObjectName(QStringLiteral("FrmDuzyWskaznik"));
    // Closing only hides the window, so it can be shown again with its settings kept.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(Szerokosc, Wysokosc);
    setMinimumSize(Szerokosc, Wysokosc);
    auto* GridPanel1 = new QVBoxLayout(this);
    GridPanel1->setContentsMargins(0, 0, 0, 0);
    GridPanel1->setSpacing(0);
    pnlOpis = new QLabel(this);
    pnlOpis->setObjectName(QStringLiteral("pnlOpis"));
    pnlOpis->setAlignment(Qt::AlignCenter);
    pnlOpis->setFrameShape(QFrame::Panel);
    pnlWartosc = new QLabel(this);
    pnlWartosc->setObjectName(QStringLiteral("pnlWartosc"));
    pnlWartosc->setAlignment(Qt::AlignCenter);
    pnlWartosc->setFrameShape(QFrame::Panel);
    pnlWartosc->setCursor(Qt::PointingHandCursor);
    QFont pogrubiona = pnlWartosc->font();
    pogrubiona.setBold(true);
    pnlWartosc->setFont(pogrubiona);
    // QLabel has no double-click signal, so eventFilter catches double-clicks on the value panel.
    pnlWartosc->installEventFilter(this);
    GridPanel1->addWidget(pnlOpis, 30);
    GridPanel1->addWidget(pnlWartosc, 70);
    // The value text starts black (0) and m_kolor matches it.
    UstawKolorWartosci(0);
    WybierzKolor = [this](const QColor& poczatkowy) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(poczatkowy, this);
        // An invalid colour means the dialog was cancelled. It is reported as nullopt, so
        // pnlWartoscDblClick keeps the current colour.
        if (!c.isValid())
            return std::nullopt;
        return c;
    };
}

void TFrmDuzyWskaznik::UstawWartosc(const QString& tekst)
{
    // A repeated reading returns here without touching the label, so it causes no repaint.
    if (tekst == m_ostatni)
        return;
    m_ostatni = tekst;
    pnlWartosc->setText(tekst);
}

void TFrmDuzyWskaznik::UstawKolorWartosci(int kolor)
{
    m_kolor = kolor;
    QPalette p = pnlWartosc->palette();
    p.setColor(QPalette::WindowText, windowsColour(static_cast<std::uint32_t>(kolor)));
    pnlWartosc->setPalette(p);
}

std::optional<int> TFrmDuzyWskaznik::DopasujCzcionke(const QFont& wzor, const QString& tekst, QSize panel)
{
    std::optional<int> wynik;
    QFont f = wzor;
    // Heights are tried upward, and the loop stops at the first one that fails, keeping the last
    // that fitted. Example: a panel 100 high and 300 wide accepts a height only while the line
    // height stays below 80 and the text width stays below 260.
    for (int h = NajmniejszaWysokosc; h <= NajwiekszaWysokosc; ++h) {
        f.setPixelSize(h);
        const QFontMetrics m(f);
        if (m.height() >= panel.height() - ZapasWysokosci
            || m.horizontalAdvance(tekst) >= panel.width() - ZapasSzerokosci)
            break;
        wynik = h;
    }
    return wynik;
}

void TFrmDuzyWskaznik::FormResize()
{
    QFont miara = font();
    miara.setBold(true);
    // When even 8 pixels does not fit, the panel keeps its current font.
    if (const auto h = DopasujCzcionke(miara, Wzor, pnlWartosc->size())) {
        QFont f = pnlWartosc->font();
        f.setPixelSize(*h);
        pnlWartosc->setFont(f);
    }
    // The caption panel is fitted to the window title, which is then shown as its text.
    if (const auto h = DopasujCzcionke(miara, windowTitle(), pnlOpis->size())) {
        QFont f = pnlOpis->font();
        f.setPixelSize(*h);
        pnlOpis->setFont(f);
    }
    pnlOpis->setText(windowTitle());
}

void TFrmDuzyWskaznik::pnlWartoscDblClick()
{
    if (!WybierzKolor)
        return;
    // The stored int is turned back into a QColor so the picker opens on the current colour.
    if (const auto c = WybierzKolor(windowsColour(static_cast<std::uint32_t>(m_kolor))))
        UstawKolorWartosci(doKoloru(*c));
}

void TFrmDuzyWskaznik::resizeEvent(QResizeEvent* zdarzenie)
{
    QWidget::resizeEvent(zdarzenie);
    FormResize();
}

void TFrmDuzyWskaznik::closeEvent(QCloseEvent* zdarzenie)
{
    // The geometry is stored before the main window hears of the close; the main window
    // releases the window only after this handler has returned.
    if (ZapiszPozycje)
        ZapiszPozycje(m_parametr, width(), height(), y(), x());
    if (OnKomunikat)
        OnKomunikat(Nadawca::Kontrolki, ZdarzenieKontrolki::ZamknietyWskaznik, m_parametr, 0, this, nullptr, 0);
    QWidget::closeEvent(zdarzenie);
}

bool TFrmDuzyWskaznik::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    if (obiekt == pnlWartosc && zdarzenie->type() == QEvent::MouseButtonDblClick) {
        pnlWartoscDblClick();
        // Returning true consumes the double-click, so the label does no further handling of it.
        return true;
    }
    return QWidget::eventFilter(obiekt, zdarzenie);
}
