/*
 * Builds the About window as a column of labels whose content is set from outside. Two of them are
 * link labels whose clicks open the stored e-mail and web addresses through Powloka. Until
 * UstawKontakt runs, the link labels have no text and both stored addresses are empty, and Powloka
 * refuses empty addresses.
 */
#include "TFrmAbout.h"

#include "Powloka.h"

#include <QLabel>
#include <QVBoxLayout>

TFrmAbout::TFrmAbout(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmAbout"));
    setWindowTitle(QStringLiteral("About"));
    auto* rozklad = new QVBoxLayout(this);
    auto etykieta = [this, rozklad](const char* nazwa) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nazwa));
        // The product, its version and the maker's addresses: no language texts.
        l->setProperty("Tag", -1);
        rozklad->addWidget(l);
        return l;
    };
    Image1 = etykieta("Image1");
    AdvSmoothLabel1 = etykieta("AdvSmoothLabel1");
    QFont duza = AdvSmoothLabel1->font();
    // Twice the default point size and bold, so a 9 pt font becomes 18 pt.
    duza.setPointSize(duza.pointSize() * 2);
    duza.setBold(true);
    AdvSmoothLabel1->setFont(duza);
    lblWersja = etykieta("lblWersja");
    lblData = etykieta("lblData");
    lblGodzina = etykieta("lblGodzina");
    Label9 = etykieta("Label9");
    Label11 = etykieta("Label11");
    for (QLabel* link : {Label9, Label11}) {
        link->setCursor(Qt::PointingHandCursor);
        // Links can be activated only with the mouse, and the text cannot be selected.
        link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    }
    // The labels show plain text; a click opens only the address given here, checked by the shell layer.
    connect(Label9, &QLabel::linkActivated, this, [this] { OtworzPoczte(); });
    connect(Label11, &QLabel::linkActivated, this, [this] { OtworzWww(); });
}

void TFrmAbout::UstawKontakt(const QString& email, const QString& www)
{
    m_email = email;
    m_www = www;
    // The href is a fixed "#" and the shown text is escaped, so an address containing < or & shows
    // as typed and is never read as markup; the click handler ignores the href and uses the stored
    // address.
    Label9->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(email.toHtmlEscaped()));
    Label11->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(www.toHtmlEscaped()));
}

void TFrmAbout::OtworzPoczte()
{
    // The result is ignored, so a refused or failed open shows nothing.
    Powloka::OtworzPoczte(m_email);
}

void TFrmAbout::OtworzWww()
{
    Powloka::OtworzWww(m_www);
}
