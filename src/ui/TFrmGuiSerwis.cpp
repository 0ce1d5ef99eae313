// The service page: the controller log, the boot-loader console, the diagnostic switches and
// the service buttons, behind the service code.

#include "TFrmGui.h"

#include "KonsolaSerwisowa.h"
#include "LTVisualParamControl.h"
#include "Prompts.h"
#include "SiteConfig.h"
#include "TFrmAdminPass.h"
#include "TModulJezyka.h"
#include "TScope.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"

#include <QAbstractButton>
#include <QEvent>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

namespace Komenda {
constexpr int LogiRamek = 51;
constexpr int NapieciaPrzetwornikow = 53;
constexpr int RamkaKonsoli = 74;
constexpr int WejdzDoBootloadera = 75;
constexpr int WyjdzZBootloadera = 76;
constexpr int KasujHistorie = 125;
}  // namespace Komenda

namespace Tekst {
constexpr int Tytul = 0;
constexpr int PustyWpis = 15;
}  // namespace Tekst

constexpr int StatusLaczenie = 1;
// Displays appended at the end of the side panel's layout are placed this low.
constexpr int GoraNaKoncu = 1000;

// Log colour of the oscilloscope dump lines (0x00BBGGRR).
constexpr QColor KolorZrzutu(0, 0, 0);

/// Calls back on a double click of the watched widget.
class DwuklikLogu : public QObject
{
public:
    DwuklikLogu(QObject* rodzic, std::function<void()> akcja) : QObject(rodzic), m_akcja(std::move(akcja)) {}

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override
    {
        if (zdarzenie->type() == QEvent::MouseButtonDblClick)
            m_akcja();
        return QObject::eventFilter(obiekt, zdarzenie);
    }

private:
    std::function<void()> m_akcja;
};

}  // namespace

void TFrmGui::ZbudujStroneSerwisowa()
{
    // The console on a row of its own, the switches and the service buttons on rows below it,
    // so that a narrow window squeezes none of them.
    auto* pasek = new QWidget(atbsAdminMode);
    auto* rzedy = new QVBoxLayout(pasek);
    rzedy->setContentsMargins(0, 0, 0, 0);
    // The rows of service controls must not hold the main window wider than the user wants it.
    rzedy->setSizeConstraint(QLayout::SetNoConstraint);
    pasek->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* konsola = new QHBoxLayout;
    auto* przelaczniki = new QHBoxLayout;
    auto* rzad = new QHBoxLayout;
    rzedy->addLayout(konsola);
    rzedy->addLayout(przelaczniki);
    rzedy->addLayout(rzad);
    edtRamkaDanych = new QLineEdit(pasek);
    edtRamkaDanych->setObjectName(QStringLiteral("edtRamkaDanych"));
    btbtnWyslijRamke = new QPushButton(QStringLiteral("Wyślij"), pasek);
    btbtnWyslijRamke->setObjectName(QStringLiteral("btbtnWyslijRamke"));
    pnlSesja = new QLabel(QStringLiteral("0x00"), pasek);
    pnlSesja->setObjectName(QStringLiteral("pnlSesja"));
    konsola->addWidget(edtRamkaDanych, 1);
    konsola->addWidget(btbtnWyslijRamke);
    konsola->addWidget(pnlSesja);

    const char* napisy[] = {"Dodatkowe 8", "Przetw w V", "Logi Pb", "Autoprzewijanie logow"};
    for (int i = 0; i < 4; ++i) {
        auto* c = new QCheckBox(QString::fromUtf8(napisy[i]), pasek);
        c->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        serviceChecks[static_cast<std::size_t>(i)] = c;
        przelaczniki->addWidget(c);
    }
    przelaczniki->addStretch(1);
    serviceChecks[3]->setChecked(true);
    serviceChecks[3]->hide();

    struct OpisPrzycisku
    {
        const char* nazwa;
        const char* napis;
        void (TFrmGui::*obsluga)();
    };
    const OpisPrzycisku przyciski[] = {
        {"Button1", "Kasuj hist", &TFrmGui::Button1Click},
        {"Button2", "Ukryj", &TFrmGui::Button2Click},
        {"Button3", "Odczyt RZ", &TFrmGui::Button3Click},
        {"Button5", "CheckBoxy Enabled", &TFrmGui::Button5Click},
        {"Button6", "Cylindry Aktywne", &TFrmGui::Button6Click},
        {"Button7", "Normalnie", &TFrmGui::Button7Click},
        {"Button8", "Button8", &TFrmGui::Button8Click},
    };
    for (const auto& p : przyciski) {
        auto* b = new QPushButton(QString::fromUtf8(p.napis), pasek);
        b->setObjectName(QString::fromLatin1(p.nazwa));
        rzad->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, f = p.obsluga] { (this->*f)(); });
        if (p.obsluga == &TFrmGui::Button7Click)
            Button7 = b;
    }
    rzad->addStretch(1);
    atbsAdminMode->layout()->addWidget(pasek);

    connect(btbtnWyslijRamke, &QPushButton::clicked, this, [this] { btbtnWyslijRamkeClick(); });
    connect(edtRamkaDanych, &QLineEdit::returnPressed, this, [this] { btbtnWyslijRamkeClick(); });
    connect(serviceChecks[0], &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(serviceChecks[1], &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    connect(serviceChecks[2], &QCheckBox::clicked, this, [this] { CheckBox3Click(); });
    connect(serviceChecks[3], &QCheckBox::clicked, this, [this] { CheckBox4Click(); });
    connect(redtLogiSterownik, &QTextEdit::textChanged, this, [this] { redtLogiSterownikChange(); });
    redtLogiSterownik->viewport()->installEventFilter(
        new DwuklikLogu(redtLogiSterownik, [this] { redtLogiSterownikDblClick(); }));
    connect(advPageControl, &QTabWidget::currentChanged, this, [this] {
        if (advPageControl->currentWidget() == atbsAdminMode)
            atbsAdminModeShow();
    });

    auto* skrot = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F8), this);
    connect(skrot, &QShortcut::activated, this, [this] { OtworzTrybSerwisowy(); });
}

void TFrmGui::OtworzTrybSerwisowy()
{
    QString wpisany;
    if (askServiceCode) {
        wpisany = askServiceCode();
    } else {
        TFrmAdminPass okno(this);
        okno.move(geometry().center() - okno.rect().center());
        okno.exec();
        wpisany = okno.Tekst();
    }
    if (!KonsolaSerwisowa::CzyKodSerwisowy(wpisany.toUpper(), SiteConfig::instance().blokKluczy()))
        return;
    serviceMode = true;
    advPageControl->setTabVisible(advPageControl->indexOf(atbsAdminMode), true);
}

void TFrmGui::atbsAdminModeShow()
{
    edtRamkaDanych->setFocus();
}

void TFrmGui::btbtnWyslijRamkeClick()
{
    if (!m_silnik->CzyPolaczony()) {
        PokazBrakPolaczenia();
        return;
    }
    if (edtRamkaDanych->text().isEmpty()) {
        Prompts::instance().warning(this, m_jezyk->Komunikat(Tekst::Tytul), m_jezyk->Komunikat(Tekst::PustyWpis));
        return;
    }
    const QString wpis = edtRamkaDanych->text().toLower();
    if (wpis.startsWith(QLatin1Char('*'))) {
        if (wpis == QStringLiteral("*booton")) {
            WyslijDoSilnika(Komenda::WejdzDoBootloadera);
        } else if (wpis == QStringLiteral("*bootoff")) {
            if (m_silnik->WBootloaderze) {
                WyslijDoSilnika(Komenda::WyjdzZBootloadera);
                PokazStatus(m_ltstatPolaczenie, StatusLaczenie, m_jezyk->TekstStatusu(StatusLaczenie));
            }
        } else if (wpis == QStringLiteral("*frmware")) {
            btnWgrajAktualizacjeClick();
        }
        return;
    }
    const std::vector<std::uint8_t> bajty = KonsolaSerwisowa::BajtyWpisu(wpis);
    WyslijDoSilnika(Komenda::RamkaKonsoli, static_cast<int>(bajty.size()), 0, nullptr, bajty.data(),
                    static_cast<int>(bajty.size()));
}

void TFrmGui::redtLogiSterownikChange()
{
    if (logAutoScroll)
        redtLogiSterownik->verticalScrollBar()->setValue(redtLogiSterownik->verticalScrollBar()->maximum());
}

void TFrmGui::redtLogiSterownikDblClick()
{
    redtLogiSterownik->clear();
}

void TFrmGui::CheckBox1Click()
{
    const bool pokaz = serviceChecks[0]->isChecked();
    setUpdatesEnabled(false);
    for (LTVisualParamControl* p : m_parametry) {
        if (p->Parametr().Source != static_cast<std::int32_t>(ZrodloParametru::RamkaUkryty))
            continue;
        if (pokaz) {
            p->move(p->x(), GoraNaKoncu);
            p->show();
        } else {
            p->hide();
        }
    }
    setUpdatesEnabled(true);
}

void TFrmGui::CheckBox2Click()
{
    WyslijDoSilnika(Komenda::NapieciaPrzetwornikow, serviceChecks[1]->isChecked() ? 1 : 0);
}

void TFrmGui::CheckBox3Click()
{
    WyslijDoSilnika(Komenda::LogiRamek, serviceChecks[2]->isChecked() ? 1 : 0);
}

void TFrmGui::CheckBox4Click()
{
    logAutoScroll = serviceChecks[3]->isChecked();
}

void TFrmGui::Button1Click()
{
    WyslijDoSilnika(Komenda::KasujHistorie);
}

void TFrmGui::Button2Click()
{
    advPageControl->setTabVisible(advPageControl->indexOf(atbsAdminMode), false);
    advPageControl->setCurrentWidget(atbsNastawy);
    serviceMode = false;
}

void TFrmGui::Button3Click()
{
    // The errors page's freeze-frame read.
    if (auto* przycisk = qobject_cast<QAbstractButton*>(btnRamkiZamrozone))
        przycisk->click();
}

void TFrmGui::Button5Click()
{
    injectorBoxesEnabled = !injectorBoxesEnabled;
    UstawCzasyWtrysku(injectorBoxesEnabled);
}

void TFrmGui::Button6Click()
{
    WlaczWszystkieWtryskiwacze();
}

void TFrmGui::Button7Click()
{
    fastScope = !fastScope;
    if (fastScope) {
        m_silnik->Sterownik()->WlaczOscyloskopSterownika();
        Button7->setText(QStringLiteral("Szybko"));
    } else {
        m_silnik->Sterownik()->WylaczOscyloskopSterownika();
        Button7->setText(QStringLiteral("Normalnie"));
    }
}

void TFrmGui::Button8Click()
{
    if (!m_oscyloskop)
        return;
    ScopeModel& model = m_oscyloskop->Model();
    const int rozmiar = model.FrameSize();
    const std::uint8_t* bufor = model.Buffer();
    if (rozmiar <= 0 || !bufor)
        return;
    const int ramek = model.RecordedBytes() / rozmiar;
    redtLogiSterownik->setTextColor(KolorZrzutu);
    for (int k = 0; k < ramek; ++k)
        redtLogiSterownik->append(KonsolaSerwisowa::LiniaZrzutu(
            k, std::span(bufor + static_cast<std::ptrdiff_t>(k) * rozmiar, static_cast<std::size_t>(rozmiar))));
}
