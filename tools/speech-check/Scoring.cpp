#include "Scoring.h"

#include <algorithm>

namespace speech {

Alignment align(const std::vector<std::string>& saidWords, const std::vector<std::string>& heardWords,
                const SoundOf& soundOf) {
    std::vector<std::string> said, heard;
    for (const std::string& w : saidWords)
        said.push_back(soundOf(w));
    for (const std::string& w : heardWords)
        heard.push_back(soundOf(w));
    const size_t n = said.size(), m = heard.size();
    // cost[i][j]: errors aligning the first i said with the first j heard
    std::vector<std::vector<size_t>> cost(n + 1, std::vector<size_t>(m + 1));
    for (size_t i = 0; i <= n; ++i)
        cost[i][0] = i;
    for (size_t j = 0; j <= m; ++j)
        cost[0][j] = j;
    for (size_t i = 1; i <= n; ++i)
        for (size_t j = 1; j <= m; ++j)
            cost[i][j] = std::min({cost[i - 1][j - 1] + (said[i - 1] == heard[j - 1] ? 0 : 1),
                                   cost[i - 1][j] + 1, cost[i][j - 1] + 1});
    Alignment a;
    size_t i = n, j = m;
    while (i > 0 || j > 0) {
        if (i > 0 && j > 0 && cost[i][j] == cost[i - 1][j - 1] + (said[i - 1] == heard[j - 1] ? 0 : 1)) {
            if (said[i - 1] != heard[j - 1]) {
                ++a.substitutions;
                a.lost.emplace_back(saidWords[i - 1], heardWords[j - 1]);
            }
            --i;
            --j;
        } else if (i > 0 && cost[i][j] == cost[i - 1][j] + 1) {
            ++a.deletions;
            a.lost.emplace_back(saidWords[i - 1], "");
            --i;
        } else {
            ++a.insertions;
            --j;
        }
    }
    std::reverse(a.lost.begin(), a.lost.end());
    return a;
}

void Score::add(const std::vector<std::string>& saidTokens, const Alignment& a) {
    words += saidTokens.size();
    for (const std::string& token : saidTokens)
        ++said[token];
    errors.substitutions += a.substitutions;
    errors.deletions += a.deletions;
    errors.insertions += a.insertions;
    for (const auto& [token, instead] : a.lost)
        ++lost[token][instead];
}

double Score::wer() const {
    return words == 0 ? 0.0 : 100.0 * double(errors.errors()) / double(words);
}

} // namespace speech
