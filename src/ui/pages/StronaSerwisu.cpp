/*
 * The service page: a read-only log of controller messages, a console line that sends typed bytes
 * or star commands, and switches and buttons that pass service commands to the main window through
 * the Okno callbacks. The constructor runs Zbuduj once, which creates every widget and connects
 * it. The tab stays hidden until OtworzTrybSerwisowy accepts a service code typed after Alt+F8,
 * and Ukryj hides it again. DopiszLog adds lines only while the tab is visible, so the log fills
 * only in service mode.
 */
#include "StronaSerwisu.h"
#include "KomendySilnika.h"

#include "KonsolaSerwisowa.h"
#include "Prompts.h"
#include "ScopeModel.h"
#include "SiteConfig.h"
#include "TFrmAdminPass.h"
#include "WindowsColour.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

namespace Tekst {
// Indices passed to m_okno.komunikat for the warning's title and its empty-entry text.
constexpr int Tytul = 0;
constexpr int PustyWpis = 15;
}  // namespace Tekst

// Log colour of the oscilloscope dump lines (0x00BBGGRR).
constexpr QColor KolorZrzutu(0, 0, 0);

/// Calls back on a double click of the watched widget.
class DwuklikLogu : public QObject
{
public:
    // Built with the log as parent, so the filter is deleted together with the log.
    DwuklikLogu(QObject* rodzic, std::function<void()> akcja) : QObject(rodzic), m_akcja(std::move(akcja)) { }

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override
    {
        // The base call returns false, so the double click still reaches the watched widget after
        // the callback runs.
        if (zdarzenie->type() == QEvent::MouseButtonDblClick)
            m_akcja();
        return QObject::eventFilter(obiekt, zdarzenie);
    }

private:
    std::function<void()> m_akcja;
};

}  // namespace

// The page is a child of `strona`, so it is deleted with the page widget.
StronaSerwisu::StronaSerwisu(QWidget* strona, QTabWidget* zakladki, Okno okno)
    : QObject(strona), m_strona(strona), m_zakladki(zakladki), m_okno(std::move(okno))
{
    Zbuduj();
}

void StronaSerwisu::Zbuduj()
{
    m_log = new QTextEdit(m_strona);
    m_log->setObjectName(QStringLiteral("redtLogiSterownik"));
    m_log->setReadOnly(true);
    m_strona->layout()->addWidget(m_log);

    // The console on a row of its own, the switches and the service buttons on rows below it,
    // so that a narrow window squeezes none of them.
    auto* pasek = new QWidget(m_strona);
    auto* rzedy = new QVBoxLayout(pasek);
    rzedy->setContentsMargins(0, 0, 0, 0);
    // The rows of service controls must not hold the main window wider than the user wants it.
    rzedy->setSizeConstraint(QLayout::SetNoConstraint);
    // Ignored width lets the rows shrink below their natural width, and Fixed height keeps them
    // from growing vertically.
    pasek->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* konsola = new QHBoxLayout;
    auto* przelaczniki = new QHBoxLayout;
    auto* rzad = new QHBoxLayout;
    rzedy->addLayout(konsola);
    rzedy->addLayout(przelaczniki);
    rzedy->addLayout(rzad);
    m_wpis = new QLineEdit(pasek);
    m_wpis->setObjectName(QStringLiteral("edtRamkaDanych"));
    m_wyslij = new QPushButton(QStringLiteral("Wyślij"), pasek);
    m_wyslij->setObjectName(QStringLiteral("btbtnWyslijRamke"));
    m_sesja = new QLabel(QStringLiteral("0x00"), pasek);
    m_sesja->setObjectName(QStringLiteral("pnlSesja"));
    konsola->addWidget(m_wpis, 1);
    konsola->addWidget(m_wyslij);
    konsola->addWidget(m_sesja);

    const char* napisy[] = {"Dodatkowe 8", "Przetw w V", "Logi Pb", "Autoprzewijanie logow"};
    for (int i = 0; i < 4; ++i) {
        auto* c = new QCheckBox(QString::fromUtf8(napisy[i]), pasek);
        c->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        m_przelaczniki[static_cast<std::size_t>(i)] = c;
        przelaczniki->addWidget(c);
    }
    przelaczniki->addStretch(1);
    // The auto-scroll switch starts checked and is hidden, so the user cannot change it from the
    // page.
    m_przelaczniki[3]->setChecked(true);
    m_przelaczniki[3]->hide();

    struct OpisPrzycisku
    {
        const char* nazwa;
        const char* napis;
        std::function<void()> obsluga;
    };
    const OpisPrzycisku przyciski[] = {
        {"Button1", "Kasuj hist", [this] { m_okno.wyslij(KomendaSilnika::KasujHistorie, 0, 0, nullptr, 0); }},
        {"Button2", "Ukryj", [this] { Ukryj(); }},
        {"Button3", "Odczyt RZ", [this] { m_okno.ramkiZamrozone(); }},
        {"Button5", "CheckBoxy Enabled",
         [this] {
             // Each click flips the page's flag and passes the new state to the window.
             m_czasyWtrysku = !m_czasyWtrysku;
             m_okno.czasyWtrysku(m_czasyWtrysku);
         }},
        {"Button6", "Cylindry Aktywne", [this] { m_okno.wszystkieWtryskiwacze(); }},
        {"Button7", "Normalnie", [this] { SzybkiOscyloskop(); }},
        {"Button8", "Button8", [this] { ZrzutOscyloskopu(); }},
    };
    for (const auto& p : przyciski) {
        auto* b = new QPushButton(QString::fromUtf8(p.napis), pasek);
        b->setObjectName(QString::fromLatin1(p.nazwa));
        rzad->addWidget(b);
        connect(b, &QPushButton::clicked, this, p.obsluga);
    }
    // Found by the object name given in the loop above, so that SzybkiOscyloskop can relabel it.
    // Renaming "Button7" in the table would leave this null.
    m_szybko = pasek->findChild<QPushButton*>(QStringLiteral("Button7"));
    rzad->addStretch(1);
    m_strona->layout()->addWidget(pasek);

    connect(m_wyslij, &QPushButton::clicked, this, [this] { WyslijRamke(); });
    connect(m_wpis, &QLineEdit::returnPressed, this, [this] { WyslijRamke(); });
    connect(m_przelaczniki[0], &QCheckBox::clicked, this,
            [this] { m_okno.dodatkoweParametry(m_przelaczniki[0]->isChecked()); });
    connect(m_przelaczniki[1], &QCheckBox::clicked, this, [this] {
        m_okno.wyslij(KomendaSilnika::NapieciaPrzetwornikow, m_przelaczniki[1]->isChecked() ? 1 : 0, 0, nullptr, 0);
    });
    connect(m_przelaczniki[2], &QCheckBox::clicked, this, [this] {
        m_okno.wyslij(KomendaSilnika::LogiRamekBiezacych, m_przelaczniki[2]->isChecked() ? 1 : 0, 0, nullptr, 0);
    });
    connect(m_przelaczniki[3], &QCheckBox::clicked, this,
            [this] { m_autoprzewijanie = m_przelaczniki[3]->isChecked(); });
    connect(m_log, &QTextEdit::textChanged, this, [this] { LogZmieniony(); });
    // A QTextEdit receives mouse events on its viewport, so the filter goes there. A double click
    // empties the log.
    m_log->viewport()->installEventFilter(new DwuklikLogu(m_log, [this] { m_log->clear(); }));
    // Whenever this tab becomes current, the entry line takes the keyboard focus.
    connect(m_zakladki, &QTabWidget::currentChanged, this, [this] {
        if (m_zakladki->currentWidget() == m_strona)
            m_wpis->setFocus();
    });

    // The shortcut belongs to the top-level window, so it fires from any tab, including while this
    // tab is hidden.
    auto* skrot = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F8), m_strona->window());
    connect(skrot, &QShortcut::activated, this, [this] { OtworzTrybSerwisowy(); });
}

void StronaSerwisu::OtworzTrybSerwisowy()
{
    QString wpisany;
    // When the hook is set, it supplies the code instead of the password dialog.
    if (pytajOKod) {
        wpisany = pytajOKod();
    } else {
        QWidget* okno = m_strona->window();
        TFrmAdminPass haslo(okno);
        // Centres the dialog over the main window before it runs modally.
        haslo.move(okno->geometry().center() - haslo.rect().center());
        haslo.exec();
        wpisany = haslo.Tekst();
    }
    // The code is upper-cased before the check, so lower-case typing also matches. On a wrong code
    // nothing changes and the tab stays hidden.
    if (!KonsolaSerwisowa::CzyKodSerwisowy(wpisany.toUpper(), SiteConfig::instance().blokKluczy()))
        return;
    m_trybSerwisowy = true;
    m_zakladki->setTabVisible(m_zakladki->indexOf(m_strona), true);
    m_okno.logLacza(true);
}

bool StronaSerwisu::Widoczna() const
{
    return m_zakladki->isTabVisible(m_zakladki->indexOf(m_strona));
}

void StronaSerwisu::DopiszLog(const QString& tekst, std::uint32_t kolor)
{
    // While the tab is hidden, lines are dropped rather than stored.
    if (!Widoczna())
        return;
    m_log->setTextColor(windowsColour(kolor));
    m_log->append(tekst);
}

void StronaSerwisu::BajtSesji(int bajt)
{
    // Only the low byte is shown, as two upper-case hex digits: 0x1A5 gives "0xA5" and 7 gives
    // "0x07".
    m_sesja->setText(QStringLiteral("0x") + QStringLiteral("%1").arg(bajt & 0xFF, 2, 16, QLatin1Char('0')).toUpper());
}

void StronaSerwisu::WyslijRamke()
{
    // The connection is checked first, so an empty entry with no controller shows only the
    // connection notice.
    if (!m_okno.polaczony()) {
        m_okno.brakPolaczenia();
        return;
    }
    if (m_wpis->text().isEmpty()) {
        Prompts::instance().warning(m_strona->window(), m_okno.komunikat(Tekst::Tytul),
                                    m_okno.komunikat(Tekst::PustyWpis));
        return;
    }
    // Lower-casing lets the star commands match in any case, and the byte parser always gets
    // lower-case text.
    const QString wpis = m_wpis->text().toLower();
    if (wpis.startsWith(QLatin1Char('*'))) {
        if (wpis == QStringLiteral("*booton")) {
            m_okno.wyslij(KomendaSilnika::WejdzDoBootloadera, 0, 0, nullptr, 0);
        } else if (wpis == QStringLiteral("*bootoff")) {
            // Leaving the bootloader is sent only while in it, followed by a refresh of the
            // connection status.
            if (m_okno.wBootloaderze()) {
                m_okno.wyslij(KomendaSilnika::WyjdzZBootloadera, 0, 0, nullptr, 0);
                m_okno.statusLaczenia();
            }
        } else if (wpis == QStringLiteral("*frmware")) {
            m_okno.wgrajAktualizacje();
        }
        // An unknown star command does nothing and sends nothing.
        return;
    }
    const std::vector<std::uint8_t> bajty = KonsolaSerwisowa::BajtyWpisu(wpis);
    // The byte count travels both as the command's number and as the data length.
    m_okno.wyslij(KomendaSilnika::RamkaKonsoli, static_cast<int>(bajty.size()), 0, bajty.data(),
                  static_cast<int>(bajty.size()));
}

void StronaSerwisu::Ukryj()
{
    m_zakladki->setTabVisible(m_zakladki->indexOf(m_strona), false);
    m_okno.logLacza(false);
    m_okno.pokazNastawy();
    m_trybSerwisowy = false;
}

void StronaSerwisu::SzybkiOscyloskop()
{
    m_szybkiOscyloskop = !m_szybkiOscyloskop;
    m_okno.szybkiOscyloskop(m_szybkiOscyloskop);
    // The button's caption names the mode now in use.
    m_szybko->setText(m_szybkiOscyloskop ? QStringLiteral("Szybko") : QStringLiteral("Normalnie"));
}

void StronaSerwisu::ZrzutOscyloskopu()
{
    ScopeModel* model = m_okno.zapisOscyloskopu();
    if (!model)
        return;
    const int rozmiar = model->FrameSize();
    const std::uint8_t* bufor = model->Buffer();
    if (rozmiar <= 0 || !bufor)
        return;
    // Only whole frames are dumped. For example, 1000 recorded bytes with a frame size of 64 give
    // 15 lines, and the last 40 bytes are not shown.
    const int ramek = model->RecordedBytes() / rozmiar;
    // Dump lines bypass DopiszLog, so they take this colour directly.
    m_log->setTextColor(KolorZrzutu);
    for (int k = 0; k < ramek; ++k)
        m_log->append(KonsolaSerwisowa::LiniaZrzutu(
            k, std::span(bufor + static_cast<std::ptrdiff_t>(k) * rozmiar, static_cast<std::size_t>(rozmiar))));
}

void StronaSerwisu::LogZmieniony()
{
    // With auto-scroll on, every change to the log moves the view to its last line.
    if (m_autoprzewijanie)
        m_log->verticalScrollBar()->setValue(m_log->verticalScrollBar()->maximum());
}
