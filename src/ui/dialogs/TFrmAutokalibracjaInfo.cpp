/*
 * A frameless, always-on-top, non-modal window with one large bold text panel and a close button
 * that starts hidden. PokazOczekiwanie, PokazBlad and PokazKoniec all go through Pokaz. Pokaz
 * stores the colour, sets the text and paints the panel background, and it shows the button only
 * for an error or the end. Colours are 0x00BBGGRR integers turned into QColor by windowsColour.
 * Each show made by the program centres the window over its parent's top-level window.
 */
#include "TFrmAutokalibracjaInfo.h"

#include "WindowsColour.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

constexpr int KolorOczekiwania = 0x88FFFF;  // RGB(255,255,136)
constexpr int KolorBledu = 0xC1C1FF;  // RGB(255,193,193)
constexpr int KolorKonca = 0x00C161;  // RGB(97,193,0)

}  // namespace

TFrmAutokalibracjaInfo::TFrmAutokalibracjaInfo(QWidget* owner) : OknoUstepujace(owner)
{
    setObjectName(QStringLiteral("FrmAutokalibracjaInfo"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setModal(false);
    setFixedSize(817, 176);
    auto* rozklad = new QVBoxLayout(this);
    rozklad->setContentsMargins(0, 0, 0, 4);

    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // The panel shows the calibration's own texts; a translation would put a component text
    // over them.
    Panel1->setProperty("Tag", -1);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setWordWrap(true);
    // Without auto-fill, the Window colour that Pokaz puts in the palette would not paint the
    // label's background.
    Panel1->setAutoFillBackground(true);
    QFont f = Panel1->font();
    f.setBold(true);
    f.setPixelSize(17);
    Panel1->setFont(f);
    rozklad->addWidget(Panel1, 1);

    btnZakoncz = new QPushButton(QStringLiteral("Close"), this);
    btnZakoncz->setObjectName(QStringLiteral("btnZakoncz"));
    btnZakoncz->setProperty("Tag", 756);
    // Not auto-default, so pressing Enter while the window has focus does not press this button
    // and close the window.
    btnZakoncz->setAutoDefault(false);
    btnZakoncz->hide();
    rozklad->addWidget(btnZakoncz, 0, Qt::AlignHCenter);
    connect(btnZakoncz, &QPushButton::clicked, this, &QDialog::close);
}

void TFrmAutokalibracjaInfo::Pokaz(const QString& tekst, int kolor, bool przycisk)
{
    // The int is kept as given, so KolorPanelu returns exactly the constant passed in, e.g.
    // 0xC1C1FF after PokazBlad.
    m_kolor = kolor;
    Panel1->setText(tekst);
    QPalette p = Panel1->palette();
    p.setColor(QPalette::Window, windowsColour(static_cast<std::uint32_t>(kolor)));
    Panel1->setPalette(p);
    btnZakoncz->setVisible(przycisk);
}

void TFrmAutokalibracjaInfo::PokazOczekiwanie(const QString& tekst)
{
    Pokaz(tekst, KolorOczekiwania, false);
}

void TFrmAutokalibracjaInfo::PokazBlad(const QString& tekst)
{
    Pokaz(tekst, KolorBledu, true);
}

void TFrmAutokalibracjaInfo::PokazKoniec(const QString& tekst)
{
    Pokaz(tekst, KolorKonca, true);
}

void TFrmAutokalibracjaInfo::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    // Only shows made by the program recentre the window; shows from the window system, such as a
    // restore, leave it where it is. Example: a parent frame centred at (500,400) and this 817x176
    // window's rect centre (408,87) move it to (92,313).
    if (!zdarzenie->spontaneous() && parentWidget())
        move(parentWidget()->window()->frameGeometry().center() - rect().center());
}
