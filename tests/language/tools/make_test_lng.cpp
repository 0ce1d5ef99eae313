// Build-time tool for the tests: turns the readable source of the built-in English language file
// into a second language whose every text is visibly its own: marked with a leading "¤" and
// upper-cased (ASCII letters; the "%s" a caller fills stays as it is). A window that shows a
// text without the mark after a switch to this language did not take that text from the
// language module. Empty texts stay empty, so lists end where they end in English.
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

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: make_test_lng <English.txt> <Test.txt>\n";
        return 2;
    }
    std::ifstream zrodlo(argv[1], std::ios::binary);
    if (!zrodlo) {
        std::cerr << "make_test_lng: cannot read " << argv[1] << '\n';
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
                    linia = klucz + "=" + IdJezyka;
                else if (klucz == "Nazwa")
                    linia = klucz + "=" + NazwaJezyka;
            } else if (!wartosc.empty()) {
                linia = klucz + "=" + przeksztalc(wartosc);
            }
        }
        wynik << linia << '\n';
    }
    std::ofstream cel(argv[2], std::ios::binary | std::ios::trunc);
    cel << wynik.str();
    if (!cel) {
        std::cerr << "make_test_lng: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
