/*
 * Builds the program settings dialog from three tables. Each of the five switches writes its
 * settings key the moment it is toggled. FormShow loads the switches on each non-spontaneous show,
 * and m_ladowanie stops that load from writing the same values back. The colour buttons and folder
 * fields store nothing here. Their values stay in m_kolory and the edits and are read through
 * Kolor, the edit fields and FolderyZmienione. Colour and folder choices go through the
 * replaceable WybierzKolor and WybierzFolder callbacks, whose defaults open the Qt dialogs.
 */
#include "TFrmUstawieniaProgramu.h"

#include "KluczeUstawien.h"
#include "ProgramSettings.h"
#include "WindowsColour.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct OpisPrzelacznika
{
    QCheckBox* TFrmUstawieniaProgramu::*pole;
    const char* nazwa;
    const char* wartosc;  // the program setting it stores
    int tag;
    const char* tekst;
};
// The constructor fills CheckBox1 to CheckBox5 from this table, and FormShow reads the keys back
// in the same order.
constexpr OpisPrzelacznika kPrzelaczniki[] = {
    {&TFrmUstawieniaProgramu::CheckBox1, "CheckBox1", KluczUstawien::PamietajPozycje, 481, "Actual window position"},
    {&TFrmUstawieniaProgramu::CheckBox2, "CheckBox2", KluczUstawien::PamietajRozmiar, 482, "Actual window size"},
    {&TFrmUstawieniaProgramu::CheckBox3, "CheckBox3", KluczUstawien::DzwiekBledow, 485, "Sound while errors detected"},
    {&TFrmUstawieniaProgramu::CheckBox4, "CheckBox4", KluczUstawien::SprawdzanieAktualizacji, 494,
     "Check for updates after application startup"},
    {&TFrmUstawieniaProgramu::CheckBox5, "CheckBox5", KluczUstawien::KomunikatOFirmware, 495,
     "Show message about new firmware"},
};

struct OpisKoloru
{
    const char* nazwa;
    int tag;
    const char* tekst;
};
constexpr OpisKoloru kKolory[] = {
    {"pnlWykresBenzyna", 487, "Petrol chart color"},
    {"pnlWykresGaz", 488, "Gas chart color"},
    {"pnlKolorRoznica", 489, "Petrol - Gas chart color"},
};

struct OpisFolderu
{
    QLineEdit* TFrmUstawieniaProgramu::*pole;
    const char* nazwa;
    const char* przycisk;
    int tag;
    const char* tekst;
};
// Indexed by KliknijFolder: 0 settings, 1 oscilloscope files, 2 screenshots. The button names do
// not follow the index order.
constexpr OpisFolderu kFoldery[] = {
    {&TFrmUstawieniaProgramu::edtSciezkaZapisuUstawien, "edtSciezkaZapisuUstawien", "SpeedButton1", 490,
     "Path of save\\read user's settings files"},
    {&TFrmUstawieniaProgramu::edtSciezkaZapisuOscyloskopu, "edtSciezkaZapisuOscyloskopu", "SpeedButton3", 492,
     "Path of save\\read files of oscilloscope"},
    {&TFrmUstawieniaProgramu::edtSciezkaScreenow, "edtSciezkaScreenow", "SpeedButton2", 493,
     "Path of save\\read files of oscilloscope's printscreens"},
};

// Packs a QColor into 0x00BBGGRR with red in the low byte. For example, (255, 128, 0) gives 255 |
// 0x8000 = 0x80FF.
int doKoloru(const QColor& c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

}  // namespace

TFrmUstawieniaProgramu::TFrmUstawieniaProgramu(ProgramSettings& ustawienia, QWidget* owner)
    : QDialog(owner), m_ustawienia(ustawienia)
{
    setObjectName(QStringLiteral("FrmUstawieniaProgramu"));
    setWindowTitle(QStringLiteral("Program settings"));
    auto* rozklad = new QVBoxLayout(this);

    for (const auto& p : kPrzelaczniki) {
        auto* pole = new QCheckBox(QString::fromUtf8(p.tekst), this);
        pole->setObjectName(QString::fromLatin1(p.nazwa));
        pole->setProperty("Tag", p.tag);
        this->*p.pole = pole;
        const char* wartosc = p.wartosc;
        // The lambda keeps the table's key pointer, so that string must stay valid for as long as
        // the dialog lives.
        connect(pole, &QCheckBox::toggled, this, [this, pole, wartosc](bool z) { Przelacznik(pole, wartosc, z); });
    }
    rozklad->addWidget(CheckBox1);
    rozklad->addWidget(CheckBox2);
    rozklad->addWidget(CheckBox3);
    pnlAktualizacjaInternet = new QWidget(this);
    pnlAktualizacjaInternet->setObjectName(QStringLiteral("pnlAktualizacjaInternet"));
    auto* aktualizacja = new QVBoxLayout(pnlAktualizacjaInternet);
    aktualizacja->setContentsMargins(0, 0, 0, 0);
    // Moved into the update panel, which is hidden below, so this switch stays out of sight until
    // that panel is shown. Its toggle still writes its key.
    CheckBox4->setParent(pnlAktualizacjaInternet);
    aktualizacja->addWidget(CheckBox4);
    pnlAktualizacjaInternet->hide();
    rozklad->addWidget(pnlAktualizacjaInternet);
    rozklad->addWidget(CheckBox5);

    auto* kolory = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        const auto& k = kKolory[i];
        auto* panel = new QPushButton(QString::fromUtf8(k.tekst), this);
        panel->setObjectName(QString::fromLatin1(k.nazwa));
        panel->setProperty("Tag", k.tag);
        panel->setAutoDefault(false);
        connect(panel, &QPushButton::clicked, this, [this, i] { KliknijKolor(i); });
        PanelKolorow[static_cast<std::size_t>(i)] = panel;
        kolory->addWidget(panel, 0, i);
    }
    rozklad->addLayout(kolory);

    auto* foldery = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        const auto& f = kFoldery[i];
        auto* etykieta = new QLabel(QString::fromUtf8(f.tekst), this);
        etykieta->setProperty("Tag", f.tag);
        auto* pole = new QLineEdit(this);
        pole->setObjectName(QString::fromLatin1(f.nazwa));
        this->*f.pole = pole;
        auto* przycisk = new QToolButton(this);
        przycisk->setObjectName(QString::fromLatin1(f.przycisk));
        przycisk->setText(QStringLiteral("..."));
        connect(przycisk, &QToolButton::clicked, this, [this, i] { KliknijFolder(i); });
        // Each folder takes two grid rows. The label spans both columns at row 2i, and the edit
        // and "..." button sit at row 2i + 1. For i = 2 that is rows 4 and 5.
        foldery->addWidget(etykieta, 2 * i, 0, 1, 2);
        foldery->addWidget(pole, 2 * i + 1, 0);
        foldery->addWidget(przycisk, 2 * i + 1, 1);
    }
    rozklad->addLayout(foldery);

    auto* przyciski = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Default settings"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setProperty("Tag", 483);
    BitBtn1->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    BitBtn2 = new QPushButton(QStringLiteral("Save - close"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setProperty("Tag", 484);
    BitBtn2->setAutoDefault(false);
    // Save - close only accepts the dialog; nothing here writes colours or folders.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
    przyciski->addWidget(BitBtn1);
    przyciski->addStretch(1);
    przyciski->addWidget(BitBtn2);
    rozklad->addLayout(przyciski);

    // Must run after the button loop, because UstawKolor styles PanelKolorow entries that have to
    // exist already.
    for (int i = 0; i < 3; ++i)
        UstawKolor(i, DomyslneKolory[static_cast<std::size_t>(i)]);

    WybierzKolor = [this](const QColor& poczatkowy) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(poczatkowy, this);
        // An invalid colour is the dialog's cancel and becomes no choice.
        if (!c.isValid())
            return std::nullopt;
        return c;
    };
    WybierzFolder = [this](const QString&) { return QFileDialog::getExistingDirectory(this, QString(), QString()); };
}

void TFrmUstawieniaProgramu::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    // Spontaneous shows come from the window system, for example a restore from minimised, and do
    // not reload the switches.
    if (!zdarzenie->spontaneous())
        FormShow();
}

void TFrmUstawieniaProgramu::FormShow()
{
    // With no settings key, the switches keep whatever state they already had.
    if (!m_ustawienia.keyExists())
        return;
    // setChecked emits toggled when the state changes; the flag stops those signals from writing
    // back the values just read.
    m_ladowanie = true;
    for (const auto& p : kPrzelaczniki)
        (this->*p.pole)->setChecked(m_ustawienia.readInt(QString::fromLatin1(p.wartosc), 0) != 0);
    m_ladowanie = false;
}

void TFrmUstawieniaProgramu::Przelacznik(QCheckBox* pole, const char* wartosc, bool zaznaczony)
{
    (void)pole;
    if (m_ladowanie)
        return;
    // Writes only into an existing key, so a deleted key stays deleted.
    m_ustawienia.writeInt(QString::fromLatin1(wartosc), zaznaczony ? 1 : 0);
}

void TFrmUstawieniaProgramu::UstawKolor(int panel, int kolor)
{
    m_kolory[static_cast<std::size_t>(panel)] = kolor;
    PanelKolorow[static_cast<std::size_t>(panel)]->setStyleSheet(
        QStringLiteral("background-color: %1;").arg(windowsColour(static_cast<std::uint32_t>(kolor)).name()));
}

void TFrmUstawieniaProgramu::KliknijKolor(int panel)
{
    if (!WybierzKolor)
        return;
    // The dialog opens on the panel's current colour; on cancel the stored colour stays.
    if (const auto c = WybierzKolor(windowsColour(static_cast<std::uint32_t>(Kolor(panel)))))
        UstawKolor(panel, doKoloru(*c));
}

void TFrmUstawieniaProgramu::KliknijFolder(int pole)
{
    QLineEdit* edit = this->*kFoldery[pole].pole;
    const QString folder = WybierzFolder ? WybierzFolder(edit->text()) : QString();
    // An empty result, from a cancelled dialog or when no chooser is set, leaves both the edit and
    // the changed flag alone.
    if (folder.isEmpty())
        return;
    edit->setText(folder);
    // This flag is never cleared here, so it records whether any folder was picked since
    // construction.
    m_folderyZmienione = true;
}

void TFrmUstawieniaProgramu::BitBtn1Click()
{
    // Unchecking these two writes their keys at once through Przelacznik. The other switches and
    // the folders stay as they are.
    CheckBox1->setChecked(false);
    CheckBox2->setChecked(false);
    for (int i = 0; i < 3; ++i)
        UstawKolor(i, DomyslneKolory[static_cast<std::size_t>(i)]);
}
