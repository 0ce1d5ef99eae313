// Build-time tool for the tests: turns the readable source of the built-in English language file
// into a second language whose every text is visibly its own: marked with a leading "¤" and
// upper-cased (ASCII letters; the "%s" a caller fills stays as it is). A window that shows a
// text without the mark after a switch to this language did not take that text from the
// language module. Empty texts stay empty, so lists end where they end in English.
// With "--long" it writes the long language instead: every word half again as long (its first
// half repeated after it; words with a "%" stay as they are), case kept, so that a window laid
// out for English shows what a wordier language does to it.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

constexpr const char* Znak = "\xC2\xA4";  // U+00A4 in UTF-8
constexpr const char* IdJezyka = "77";
constexpr const char* NazwaJezyka = "\xC2\xA4TEST";
constexpr const char* IdDlugiego = "78";
constexpr const char* NazwaDlugiego = "Longer";

std::string bezOdstepow(const std::string& s)
{
    const auto a = s.find_first_not_of(" \t");
    if (a == std::string::npos)
        return {};
    const auto b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

std::string przeksztalc(const std::string& wartosc)
{
    std::string wynik = Znak;
    for (std::size_t i = 0; i < wartosc.size(); ++i) {
        const char c = wartosc[i];
        if (c == '%' && i + 1 < wartosc.size() && wartosc[i + 1] == 's') {
            wynik += "%s";
            ++i;
        } else {
            wynik += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return wynik;
}

/// Every word half again as long; the spaces between words stay.
std::string wydluz(const std::string& wartosc)
{
    std::string wynik;
    std::size_t i = 0;
    while (i < wartosc.size()) {
        if (wartosc[i] == ' ') {
            wynik += wartosc[i++];
            continue;
        }
        const std::size_t koniec = std::min(wartosc.find(' ', i), wartosc.size());
        const std::string slowo = wartosc.substr(i, koniec - i);
        wynik += slowo;
        if (slowo.find('%') == std::string::npos) {
            // Half the word's letters (not bytes of one letter): cut before a continuation byte.
            std::size_t pol = (slowo.size() + 1) / 2;
            while (pol < slowo.size() && (static_cast<unsigned char>(slowo[pol]) & 0xC0) == 0x80)
                ++pol;
            wynik += slowo.substr(0, pol);
        }
        i = koniec;
    }
    return wynik;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool dlugi = argc == 4 && std::string(argv[1]) == "--long";
    if (argc != 3 && !dlugi) {
        std::cerr << "usage: make_test_lng [--long] <English.txt> <Test.txt>\n";
        return 2;
    }
    const char* plikZrodla = argv[argc - 2];
    const char* plikCelu = argv[argc - 1];
    std::ifstream zrodlo(plikZrodla, std::ios::binary);
    if (!zrodlo) {
        std::cerr << "make_test_lng: cannot read " << plikZrodla << '\n';
        return 1;
    }
    std::ostringstream wynik;
    std::string sekcja;
    std::string linia;
    while (std::getline(zrodlo, linia)) {
        if (!linia.empty() && linia.back() == '\r')
            linia.pop_back();
        const std::string t = bezOdstepow(linia);
        const auto rowna = linia.find('=');
        if (!t.empty() && t.front() == '[') {
            sekcja = t;
        } else if (rowna != std::string::npos) {
            const std::string klucz = bezOdstepow(linia.substr(0, rowna));
            const std::string wartosc = bezOdstepow(linia.substr(rowna + 1));
            if (sekcja == "[Main]") {
                if (klucz == "Id")
                    linia = klucz + "=" + (dlugi ? IdDlugiego : IdJezyka);
                else if (klucz == "Nazwa")
                    linia = klucz + "=" + (dlugi ? NazwaDlugiego : NazwaJezyka);
            } else if (!wartosc.empty()) {
                linia = klucz + "=" + (dlugi ? wydluz(wartosc) : przeksztalc(wartosc));
            }
        }
        wynik << linia << '\n';
    }
    std::ofstream cel(plikCelu, std::ios::binary | std::ios::trunc);
    cel << wynik.str();
    if (!cel) {
        std::cerr << "make_test_lng: cannot write " << plikCelu << '\n';
        return 1;
    }
    return 0;
}
