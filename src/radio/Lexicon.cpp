#include "radio/Lexicon.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace speech {

namespace {

using Dictionary = std::map<std::string, std::vector<std::string>>;

// "word PH O NES" and "word(2) PH O NES" lines; later files add to earlier ones.
void readDictionary(const std::filesystem::path& file, Dictionary& words) {
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error(file.string() + ": cannot open the pronunciation dictionary");
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string word, phone, phones;
        if (!(fields >> word))
            continue;
        if (const size_t paren = word.find('('); paren != std::string::npos)
            word.erase(paren);
        while (fields >> phone)
            phones += (phones.empty() ? "" : " ") + phone;
        if (!phones.empty())
            words[word].push_back(phones);
    }
}

// The words of a spoken text as the dictionary spells them: lower case, without punctuation
// other than apostrophes and hyphens; a hyphenated word the dictionary lacks is split.
std::vector<std::string> wordsOf(const std::string& text, const Dictionary& dictionary) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string raw; in >> raw;) {
        std::string word;
        for (char c : raw)
            if (std::isalpha(static_cast<unsigned char>(c)) || c == '\'' || c == '-')
                word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (word.empty())
            continue;
        if (dictionary.contains(word) || word.find('-') == std::string::npos) {
            words.push_back(word);
            continue;
        }
        std::istringstream parts(word);
        for (std::string part; std::getline(parts, part, '-');)
            if (!part.empty())
                words.push_back(part);
    }
    return words;
}

constexpr size_t kMostVariants = 4; // of a token of several words

} // namespace

Lexicon buildLexicon(const std::map<std::string, std::string>& spoken,
                     const std::vector<std::filesystem::path>& dictionaries) {
    Dictionary dictionary;
    for (const auto& file : dictionaries)
        readDictionary(file, dictionary);
    Lexicon lexicon;
    for (const auto& [token, text] : spoken) {
        std::vector<std::string> variants{""};
        const std::vector<std::string> words = wordsOf(text, dictionary);
        for (const std::string& word : words) {
            const auto found = dictionary.find(word);
            if (found == dictionary.end())
                throw std::runtime_error("no pronunciation of \"" + word + "\" (in \"" + text +
                                         "\", the clip " + token +
                                         "); add it to content/speech/extra.dict");
            lexicon.sounds[word] = found->second.front();
            std::vector<std::string> longer;
            for (const std::string& head : variants)
                for (const std::string& tail : found->second)
                    if (longer.size() < kMostVariants)
                        longer.push_back(head.empty() ? tail : head + " " + tail);
            variants = std::move(longer);
        }
        if (variants.front().empty())
            throw std::runtime_error("the clip " + token + " says nothing the recogniser can spell (\"" +
                                     text + "\")");
        lexicon.tokens[token] = variants;
        lexicon.words[token] = words;
    }
    return lexicon;
}

std::string Lexicon::dictionary() const {
    std::string out;
    for (const auto& [token, variants] : tokens)
        for (size_t i = 0; i < variants.size(); ++i)
            out += token + (i == 0 ? "" : "(" + std::to_string(i + 1) + ")") + " " + variants[i] + "\n";
    return out;
}

std::string Lexicon::grammar() const {
    std::string out = "#JSGF V1.0;\ngrammar radio;\npublic <transmission> = <word>+;\n<word> = ";
    bool first = true;
    for (const auto& entry : tokens) {
        out += (first ? "" : " | ") + entry.first;
        first = false;
    }
    return out + ";\n";
}

size_t Lexicon::phones(const std::string& token) const {
    const auto found = tokens.find(token);
    if (found == tokens.end())
        return 0;
    std::istringstream in(found->second.front());
    size_t count = 0;
    for (std::string phone; in >> phone;)
        ++count;
    return count;
}

std::string Lexicon::soundOf(const std::string& word) const {
    const auto found = sounds.find(word);
    return found == sounds.end() ? word : found->second;
}

std::vector<std::string> Lexicon::spoken(const std::vector<std::string>& said) const {
    std::vector<std::string> out;
    for (const std::string& token : said) {
        const auto found = words.find(token);
        if (found == words.end())
            out.push_back(token);
        else
            out.insert(out.end(), found->second.begin(), found->second.end());
    }
    return out;
}

} // namespace speech
