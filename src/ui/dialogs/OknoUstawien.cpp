/*
 * Gives the program's small setting windows a common frame: a non-modal, fixed, stay-on-top dialog
 * that centres itself on its owner's window when an opening starts and then calls FormShow, and
 * calls FormClose when it ends through done. The flag m_otwarte pairs the two calls, so a repeated
 * or spontaneous show does not start a second opening and any way of closing ends the current one.
 * Helpers build the Close button and an editor panel, and copy a combo box's items between setting
 * editors.
 */
#include "OknoUstawien.h"

#include "LTKontrolkaNastawy1.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QShowEvent>

namespace {
constexpr int TagZamknij = 587;
}

OknoUstawien::OknoUstawien(QWidget* owner, const QString& nazwa) : QDialog(owner)
{
    setObjectName(nazwa);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    // Non-modal, so the main window stays usable while this window is open.
    setModal(false);
}

QPushButton* OknoUstawien::UtworzPrzyciskZamknij(const QString& nazwa)
{
    auto* przycisk = new QPushButton(QStringLiteral("Close"), this);
    przycisk->setObjectName(nazwa);
    przycisk->setProperty("Tag", TagZamknij);
    // Not auto-default, so pressing Enter in an editor does not press Close.
    przycisk->setAutoDefault(false);
    // QDialog's close reaches done through reject, so FormClose runs here just as it does for
    // Escape.
    connect(przycisk, &QPushButton::clicked, this, &QDialog::close);
    return przycisk;
}

QWidget* OknoUstawien::UtworzPanelEdytorow(QBoxLayout* rozklad, const QString& nazwa)
{
    auto* panel = new QWidget(this);
    panel->setObjectName(nazwa);
    panel->setLayout(new QVBoxLayout);
    rozklad->addWidget(panel);
    return panel;
}

void OknoUstawien::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    // Spontaneous shows come from the window system, for example a restore after minimising, and a
    // show while already open is a repeat; neither one re-centres or calls FormShow again.
    if (zdarzenie->spontaneous() || m_otwarte)
        return;
    if (parentWidget()) {
        const QRect wlasciciel = parentWidget()->window()->frameGeometry();
        // Moves by the difference of the two centres: an owner frame centred at (500,400) and a
        // rect centred at (160,180) give a top-left corner of (340,220).
        move(wlasciciel.center() - rect().center());
    }
    // Set before FormShow, so a show started from inside FormShow does not count as a new opening.
    m_otwarte = true;
    FormShow();
}

void OknoUstawien::done(int wynik)
{
    // Escape, the close button and the title bar all end here.
    if (m_otwarte) {
        // Cleared first, so FormClose runs once even if done is reached again, and the next show
        // starts a new opening.
        m_otwarte = false;
        FormClose();
    }
    QDialog::done(wynik);
}

void OknoUstawien::KopiujListe(const LTKontrolkaNastawy1* zrodlo, LTKontrolkaNastawy1* cel)
{
    if (!zrodlo || !cel)
        return;
    QComboBox* lista = cel->Lista();
    // Blocks the target list's signals, so clearing and refilling it does not send index changes
    // to its editor.
    const QSignalBlocker cisza(lista);
    lista->clear();
    const QAbstractItemModel* model = zrodlo->Lista()->model();
    for (int i = 0; i < zrodlo->Lista()->count(); ++i) {
        // Every role goes along: the option index lives in a role of its own.
        lista->addItem(zrodlo->Lista()->itemText(i));
        // Uses modelColumn because the combo box may show a column other than 0; index i lines up
        // on both sides because the target was cleared first.
        const auto role = model->itemData(model->index(i, zrodlo->Lista()->modelColumn()));
        for (auto it = role.cbegin(); it != role.cend(); ++it)
            lista->setItemData(i, it.value(), it.key());
    }
}
