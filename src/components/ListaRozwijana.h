#pragma once

class QComboBox;

/// Drop-down lists that open as a list of a fixed number of rows below the box. Some styles
/// open a list box as a menu over the box that grows to the screen's height and ignores the
/// row count; a list of 3,589 car models then covers the whole screen.
namespace ListaRozwijana {

void UstawWiersze(QComboBox* lista, int wierszy);

}  // namespace ListaRozwijana
