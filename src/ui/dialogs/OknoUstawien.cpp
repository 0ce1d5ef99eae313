#include "OknoUstawien.h"

#include "LTKontrolkaNastawy1.h"

#include <QComboBox>
#include <QShowEvent>

namespace {
constexpr int TagZamknij = 587;
}

OknoUstawien::OknoUstawien(QWidget* owner, const QString& nazwa) : QDialog(owner)
{
    setObjectName(nazwa);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setModal(false);
}

QPushButton* OknoUstawien::UtworzPrzyciskZamknij(const QString& nazwa)
{
    auto* przycisk = new QPushButton(QStringLiteral("Close"), this);
    przycisk->setObjectName(nazwa);
    przycisk->setProperty("Tag", TagZamknij);
    przycisk->setAutoDefault(false);
    connect(przycisk, &QPushButton::clicked, this, &QDialog::close);
    return przycisk;
}

void OknoUstawien::showEvent(QShowEvent* zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    if (zdarzenie->spontaneous() || m_otwarte)
        return;
    if (parentWidget()) {
        const QRect wlasciciel = parentWidget()->window()->frameGeometry();
        move(wlasciciel.center() - rect().center());
    }
    m_otwarte = true;
    FormShow();
}

void OknoUstawien::done(int wynik)
{
    // Escape, the close button and the title bar all end here.
    if (m_otwarte) {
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
    const QSignalBlocker cisza(lista);
    lista->clear();
    for (int i = 0; i < zrodlo->Lista()->count(); ++i)
        lista->addItem(zrodlo->Lista()->itemText(i), zrodlo->Lista()->itemData(i));
}
