// Build-time tool: turns the readable UTF-8 source of the built-in English language file into
// the form the program ships and writes on first start: UTF-16LE with the byte-order mark
// FF FE, lines ended by CR LF, the last line without a line end.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Returns false so that a caller can report a failure and return its result in one statement.
bool fail(const std::string& message)
{
    std::cerr << "make_lng: " << message << '\n';
    return false;
}

// Strict UTF-8 to code points; reports the line of the first bad sequence.
bool decodeUtf8(const std::string& in, std::vector<char32_t>& out)
{
    // Line counting starts at 1 and only feeds the error messages.
    std::size_t i = 0;
    int line = 1;
    while (i < in.size()) {
        const auto b0 = static_cast<std::uint8_t>(in[i]);
        int extra = 0;
        char32_t cp = 0;
        // The lead byte sets how many continuation bytes follow and gives the top bits of the code
        // point, e.g. 0xC5 gives one extra byte and starts the value at 0x05.
        if (b0 < 0x80) {
            cp = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1;
            cp = b0 & 0x1F;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2;
            cp = b0 & 0x0F;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3;
            cp = b0 & 0x07;
        } else {
            return fail("invalid UTF-8 on line " + std::to_string(line));
        }
        // The last continuation byte would lie at i + extra, so it must be below the size: with 2
        // bytes left and a 3-byte lead (i = 0, extra = 2), 2 >= 2 fails.
        if (i + static_cast<std::size_t>(extra) >= in.size())
            return fail("truncated UTF-8 on line " + std::to_string(line));
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<std::uint8_t>(in[i + k]);
            if ((b & 0xC0) != 0x80)
                return fail("invalid UTF-8 on line " + std::to_string(line));
            cp = (cp << 6) | (b & 0x3F);
        }
        static constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms (C0 80 decodes to 0, below the 0x80 a two-byte form needs),
        // values past U+10FFFF and surrogates, which UTF-16 could not carry alone.
        if (cp < smallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return fail("invalid UTF-8 on line " + std::to_string(line));
        // The count rises only after the newline itself, so a bad byte on the next line reports
        // that line.
        if (cp == U'\n')
            ++line;
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

// Low byte first: UTF-16LE.
void putUnit(std::string& out, char16_t unit)
{
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>(unit >> 8));
}

}  // namespace

int main(int argc, char** argv)
{
    // Exit code 2 marks a usage error, 1 any other failure.
    if (argc != 3) {
        std::cerr << "usage: make_lng <source.txt> <target.lng>\n";
        return 2;
    }
    std::ifstream source(argv[1], std::ios::binary);
    if (!source) {
        fail(std::string("cannot read ") + argv[1]);
        return 1;
    }
    // Read in binary so that the line ends reach the splitting below unchanged; a leading UTF-8
    // byte-order mark is dropped because the output gets its own.
    std::string bytes((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0)
        bytes.erase(0, 3);

    std::vector<char32_t> text;
    if (!decodeUtf8(bytes, text))
        return 1;

    // Lines of the source, whatever their ends; the source's final line end is not carried over.
    std::vector<std::vector<char32_t>> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // CR LF counts as one line end; a lone CR or a lone LF each end a line too.
        if (text[i] == U'\r' || text[i] == U'\n') {
            if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back().push_back(text[i]);
        }
    }
    // A trailing line end leaves one empty last line, which is dropped: "a\n" gives {"a", ""} and
    // then {"a"}. An empty source keeps its one empty line, so the output is just the byte-order
    // mark.
    if (lines.size() > 1 && lines.back().empty())
        lines.pop_back();

    std::string out;
    // 0xFEFF written low byte first gives the FF FE mark.
    putUnit(out, 0xFEFF);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        // CR LF goes only between lines, so the last line has none.
        if (n > 0) {
            putUnit(out, u'\r');
            putUnit(out, u'\n');
        }
        for (const char32_t cp : lines[n]) {
            // Split into a surrogate pair: U+1F600 less 0x10000 is 0xF600, giving 0xD800 + 0x3D =
            // D83D and 0xDC00 + 0x200 = DE00.
            if (cp >= 0x10000) {
                putUnit(out, static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
                putUnit(out, static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
            } else {
                putUnit(out, static_cast<char16_t>(cp));
            }
        }
    }

    const std::string target = argv[2];
    // All bytes go to a ".part" file first; the target is only touched by the rename after the
    // write succeeded.
    const std::string temporary = target + ".part";
    {
        // The inner block closes the file before it is renamed.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(out.data(), static_cast<std::streamsize>(out.size()));
        if (!file) {
            fail("cannot write " + temporary);
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        fail("cannot write " + target);
        return 1;
    }
    return 0;
}
