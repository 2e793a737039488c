// Every numeric parameter of every device kind, read from the kinds' own tables, tried through the
// built tarnsim with values off its domain: -1, 0, not a number, infinity, the largest and the
// smallest doubles, a formula, and vectors one element short and one long. Each run either ends
// with exit 0 and only finite numbers in its raw file, or with exit 1 and a line naming the
// instance or model, the parameter and the value. A parameter whose row states no domain fails.
// The simulator options are walked the same way on an ".options" card.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "simulator/core/param_domain.h"
#include "simulator/core/sim_interface.h"
#include "simulator/core/task_run.h"
#include "tarnsim_process.h"

namespace {

// One small deck per kind: the element card begins with `instance`, the model card with
// ".model <model>"; each runs an operating point and a short transient.
struct KindDeck {
    // Compared with the name in the simulator's device table by kind_deck, so it must match that
    // name letter for letter, capitals included.
    const char* device;
    // First word of the element card. It is used twice: followed by a space it locates the card to
    // edit, and alone it is the owner a refusal has to name.
    const char* instance;
    const char* model; // null: the kind has no model card here
    // Cards without a title line, since with_value puts one in front. Each card ends in a newline,
    // and a keyword that may be replaced is written " key=value" with no space inside the value,
    // because the edit takes the next space or newline as the value's end.
    const char* deck;
};

// These macros expand to string literals that the compiler joins with their neighbours, so each
// card in them carries its own newline.
#define BEAM ".model mb beam young=160e9 density=2330\n"
// The amplitude has to be passed as a string literal to join with the text around it: PULSE("20")
// gives "pulse(0 20 0 1u 1u 5u 10u)". Its 10u period is the length of the transient in MEMS_RUN,
// so one run sees the rise, the flat top and the fall.
#define PULSE(amplitude) "pulse(0 " amplitude " 0 1u 1u 5u 10u)"
#define CIRCUIT_RUN ".op\n.tran 1n 10n\n.end\n"
#define MEMS_RUN ".op\n.tran 1u 10u\n.end\n"
// Rises to 1 V in the first nanosecond and is back at 0 by 7n, inside the 10n transient of
// CIRCUIT_RUN.
#define STEP "v1 a 0 pulse(0 1 0 1n 1n 5n 10n)\n"
// _b1 is held at one end and _b2 at both, so the gap decks built on this pair have one electrode
// that can move and one that stays.
#define TWO_BEAMS BEAM "_b1 anchor tip mb l=200u w=10u t=2u\n_b2 anchor anchor mb l=200u w=10u t=2u\n"

// A kind in the simulator's device table that has no entry here fails the walk, so a new kind
// needs a deck in this list. The search for a card is case-sensitive, so the instance and model
// names must be spelled on the cards exactly as in the fields before the deck.
const KindDeck kind_decks[] = {
    {"URC", "u1", "um", STEP "u1 a b 0 um l=100u\nr1 b 0 1k\n.model um urc rperl=1k cperl=1p\n" CIRCUIT_RUN},
    {"ASRC", "b1", nullptr, STEP "b1 b 0 v=v(a)*2\nr1 b 0 1k\n" CIRCUIT_RUN},
    {"BJT", "q1", "qm", "vc c 0 5\nvb b 0 0.7\nq1 c b 0 qm\n.model qm npn\n" CIRCUIT_RUN},
    {"BSIM1", "m1", "bm",
     "vd d 0 5\nvg g 0 3\nm1 d g 0 0 bm w=10u l=2u\n"
     ".model bm nmos level=4 vfb=-0.8 phi=0.7 k1=0.5 muz=600 mus=600 tox=0.02 vdd=5 n0=1.5\n" CIRCUIT_RUN},
    {"BSIM2", "m1", "bm", "vd d 0 5\nvg g 0 3\nm1 d g 0 0 bm w=10u l=2u\n.model bm nmos level=5\n" CIRCUIT_RUN},
    {"Capacitor", "c1", "cm", STEP "r1 a b 1k\nc1 b 0 cm 1p\n.model cm c\n" CIRCUIT_RUN},
    {"CCCS", "f1", nullptr, "v1 a 0 1\nr1 a 0 1k\nf1 0 b v1 2\nr2 b 0 1k\n" CIRCUIT_RUN},
    {"CCVS", "h1", nullptr, "v1 a 0 1\nr1 a 0 1k\nh1 b 0 v1 500\nr2 b 0 1k\n" CIRCUIT_RUN},
    {"CSwitch", "w1", "wm",
     STEP "r1 a 0 1k\nw1 b 0 v1 wm\nv2 c 0 1\nr2 c b 1k\n.model wm csw it=0.5m\n" CIRCUIT_RUN},
    {"Diode", "d1", "dm", STEP "r1 a b 1k\nd1 b 0 dm\n.model dm d\n" CIRCUIT_RUN},
    {"Inductor", "l1", nullptr, STEP "r1 a b 1k\nl1 b 0 1m\n" CIRCUIT_RUN},
    {"mutual", "k1", nullptr, STEP "r1 a b 1k\nl1 b 0 1m\nl2 c 0 1m\nr2 c 0 1k\nk1 l1 l2 0.5\n" CIRCUIT_RUN},
    {"Isource", "i1", nullptr, "i1 0 b 1m\nr1 b 0 1k\n" CIRCUIT_RUN},
    {"JFET", "j1", "jm", "vd d 0 5\nvg g 0 -0.5\nj1 d g 0 jm\n.model jm njf\n" CIRCUIT_RUN},
    {"LTRA", "o1", "lm",
     STEP "r1 a b 50\no1 b 0 c 0 lm\nr2 c 0 50\n.model lm ltra r=1 l=250n c=100p len=1\n" CIRCUIT_RUN},
    {"MES", "z1", "zm", "vd d 0 5\nvg g 0 -0.5\nz1 d g 0 zm\n.model zm nmf\n" CIRCUIT_RUN},
    {"Mos1", "m1", "mm", "vd d 0 5\nvg g 0 3\nm1 d g 0 0 mm w=10u l=2u\n.model mm nmos level=1\n" CIRCUIT_RUN},
    {"Mos2", "m1", "mm", "vd d 0 5\nvg g 0 3\nm1 d g 0 0 mm w=10u l=2u\n.model mm nmos level=2\n" CIRCUIT_RUN},
    {"Mos3", "m1", "mm", "vd d 0 5\nvg g 0 3\nm1 d g 0 0 mm w=10u l=2u\n.model mm nmos level=3\n" CIRCUIT_RUN},
    {"Mos6", "m1", "mm", "vd d 0 5\nvg g 0 3\nm1 d g 0 0 mm w=10u l=2u\n.model mm nmos level=6\n" CIRCUIT_RUN},
    {"Resistor", "r1", "rm", "v1 a 0 1\nr1 a 0 rm 1k\n.model rm r\n" CIRCUIT_RUN},
    {"Switch", "s1", "sm", STEP "s1 b 0 a 0 sm\nv2 c 0 1\nr2 c b 1k\n.model sm sw vt=0.5\n" CIRCUIT_RUN},
    {"Tranline", "t1", nullptr, STEP "r1 a b 50\nt1 b 0 c 0 z0=50 td=1n\nr2 c 0 50\n" CIRCUIT_RUN},
    {"VCCS", "g1", nullptr, "v1 a 0 2\ng1 0 b a 0 2m\nr2 b 0 1k\n" CIRCUIT_RUN},
    {"VCVS", "e1", nullptr, "v1 a 0 2\ne1 b 0 a 0 3\nr2 b 0 1k\n" CIRCUIT_RUN},
    {"Vsource", "v1", nullptr, "v1 a 0 1\nr1 a 0 1k\n" CIRCUIT_RUN},
    {"RPlate", "_r1", "rp",
     BEAM ".model rp rplate density=2330\n_b1 anchor tip mb l=200u w=10u t=2u\n"
          "_r1 tip far rp l=(100u) w=(100u) t=2u pos=(-50u,0,0,50u,0,0)\n"
          "_f1 far " PULSE("0.1u") " phi=0 theta=0\n" MEMS_RUN},
    {"Comb", "_c1", "cm",
     ".model cm comb nofringe\n_s1 anchor n k1=2 phi=0 theta=90\n_s2 anchor n k1=1e3 phi=90 theta=90\n"
     "_s3 anchor n k1=1e3 phi=0 theta=0\n_c1 anchor n e1 0 cm t=2u w=2u l=20u gap=2u overlap=10u n=10\n"
     "v1 e1 0 " PULSE("20") "\n" MEMS_RUN},
    {"EPlate", "_e1", "ep",
     ".model ep eplate young=160e9 poisson=0.3 density=2330\n_e1 anchor anchor e3 e4 ep l=200u w=20u t=2u\n"
     "_f3 e3 " PULSE("0.5u") " phi=0 theta=0\n_f4 e4 0.5u phi=0 theta=0\n" MEMS_RUN},
    // A tenth of a micronewton keeps the beams' tips short of the walk's 1 um air gaps.
    {"LBeam", "_l1", "ml",
     ".model ml lbeam young=(160e9,300e9) density=(2330,3100) poisson=(0.22,0.25)\n"
     "_l1 anchor tip ml l=200u t=(2u,0.5u) w=(10u,10u) sidewallangle=(0,0)\n"
     "_f1 tip " PULSE("0.1u") " phi=0 theta=0\n" MEMS_RUN},
    {"Beam", "_b1", "mb", BEAM "_b1 anchor tip mb l=200u w=10u t=2u\n_f1 tip " PULSE("0.1u") " phi=0 theta=0\n" MEMS_RUN},
    {"MSW", "_w1", "sw",
     ".model sw msw density=2330 viscos=0\n_s1 anchor n k1=5 phi=90 theta=90\n_s2 anchor n k1=1 phi=0 theta=90\n"
     "_s3 anchor n k1=1 phi=0 theta=0\n_w1 n anchor e1 0 sw t=2u w=100u l=100u gap=2u\n"
     "v1 e1 0 " PULSE("10") "\n" MEMS_RUN},
    {"Anchor", "_b1", nullptr, BEAM "_b1 anchor tip mb l=200u w=10u t=2u\n_f1 tip 1u phi=0 theta=0\n" MEMS_RUN},
    {"Gap1", "_g1", "gm",
     TWO_BEAMS ".model gm gap level=1\n_g1 _b1 _b2 e1 0 gm gap=2u shift=0\nv1 e1 0 " PULSE("10") "\n" MEMS_RUN},
    {"Gap2", "_g1", "gm",
     TWO_BEAMS ".model gm gap level=2\n_g1 _b1 _b2 e1 0 gm gap=2u shift=0\nv1 e1 0 " PULSE("5") "\n" MEMS_RUN},
    {"Gap3", "_g1", "gm",
     BEAM ".model rp rplate density=2330\n.model gm gap level=3\n_b1 anchor tip mb l=200u w=10u t=2u\n"
          "_r1 tip rp l=(100u) w=(100u) t=2u pos=(-50u,0,0)\n_r2 anchor rp l=(100u) w=(100u) t=2u pos=(0,0,0)\n"
          "_g1 _r2 _r1 e1 0 gm gap=2u shift=(0,0)\nv1 e1 0 " PULSE("0.1") "\n" MEMS_RUN},
    {"Gap4", "_g1", "gm",
     TWO_BEAMS ".model gm gap level=4 ply=(0,1e-9,2e-4)\n_g1 _b1 _b2 e1 0 gm gap=-2u shift=0\n"
               "v1 e1 0 " PULSE("5") "\n" MEMS_RUN},
    {"Fsource", "_f1", nullptr, BEAM "_b1 anchor tip mb l=200u w=10u t=2u\n_f1 tip " PULSE("1u") " phi=0 theta=0\n" MEMS_RUN},
    {"Msource", "_m1", nullptr, BEAM "_b1 anchor tip mb l=200u w=10u t=2u\n_m1 tip " PULSE("1n") " phi=0 theta=90\n" MEMS_RUN},
    {"AFsource", "_h1", nullptr,
     BEAM "_b1 anchor tip mb l=200u w=10u t=2u\nv1 a 0 " PULSE("1") "\n_h1 tip f=v(a)*1e-6 phi=0 theta=0\n" MEMS_RUN},
    {"Psource", "_v1", nullptr,
     ".model ml lbeam young=(160e9,300e9) density=(2330,3100) poisson=(0.22,0.25)\n"
     "_l2 anchor tip2 ml l=200u t=(2u,0.5u) w=(10u,10u) sidewallangle=(0,0)\n"
     "_v1 ename=(_l2) surface=(pz) dc=1k\n" MEMS_RUN},
    {"PE", "_d1", "mp",
     ".model ml2 lbeam young=(160e9,300e9) density=(2330,3100) poisson=(0.22,0.25) level=2\n.model mp pe\n"
     "_l1 anchor tip1 ml2 l=200u t=(2u,0.5u) w=(10u,10u) sidewallangle=(0,0)\n_d1 _l1 e1 0 mp layer=1\n"
     "v1 e1 0 " PULSE("10") "\n" MEMS_RUN},
    {"Piezoresistor", "_p3", "mr",
     BEAM ".model mr pr pil=7e-10\n_b3 anchor tip3 mb l=200u w=10u t=2u\n_f3 tip3 1u phi=0 theta=0\n"
          "_p3 _b3 e3 0 mr l=50u w=5u t=0.5u posi=(10u,2u) angle=0\nv3 e3 0 " PULSE("1") "\n" MEMS_RUN},
    {"AVsource", "_o1", nullptr, BEAM "_b1 anchor tip mb l=200u w=10u t=2u\n_o1 10 phi=0\n" MEMS_RUN},
    {"ACsource", "_i1", nullptr, BEAM "_b1 anchor tip mb l=200u w=10u t=2u\n_i1 100 phi=0 theta=0\n" MEMS_RUN},
    {"Spring", "_s1", nullptr,
     "_s1 anchor n k1=2 phi=0 theta=0\n_s2 anchor n k1=1e3 phi=0 theta=90\n"
     "_s3 anchor n k1=1e3 phi=90 theta=90\n_f1 n " PULSE("1u") " phi=0 theta=0\n" MEMS_RUN},
};

// A value tried for one element, as the card writes it, and the texts a refusal may show it by.
struct TrialValue {
    // Pasted into the card as it stands. It is text rather than a double because "nan" and "1e999"
    // must reach the simulator's own parser.
    const char* written;
    // One match is enough. A tiny value may be reported rounded, hence "0" and "zero" beside
    // "1e-308".
    std::vector<std::string> shown;
};

// 1e999 is beyond the range of a double and reads as infinity. 1e308 is still finite, but
// multiplying it by as little as 2 overflows. 1e-308 lies below the smallest normal double, about
// 2.2e-308, so its reciprocal is close to overflow and its square is zero.
const TrialValue trial_values[] = {
    {"-1", {"-1"}},     {"0", {"0", "zero"}},   {"nan", {"nan"}},
    {"1e999", {"inf"}}, {"1e308", {"1e+308"}}, {"1e-308", {"1e-308", "0", "zero"}},
};

// What a refusal may show a trial value by: as a number, or as the card wrote it.
std::vector<std::string> with_written(const TrialValue& v) {
    std::vector<std::string> shown = v.shown;
    // Lets a message quote "1e999" where another prints "inf". For "-1" the list then holds the
    // same text twice, which does no harm as one match suffices.
    shown.push_back(v.written);
    return shown;
}

// A number within the element's range, for the elements a trial leaves alone.
double sample_value(const ParamRange& range) {
    // The first candidate inside the range wins. A range open at 0 and unbounded above gives 1e-6,
    // while one that starts at 1 inclusive gives 1.
    for (double candidate : {1e-6, 0.25, 1.0, 2.0, 1e3}) {
        const bool above = range.lower_open ? candidate > range.lower : candidate >= range.lower;
        const bool below = range.upper_open ? candidate < range.upper : candidate <= range.upper;
        if (above && below) return candidate;
    }
    // Reached when no candidate fits: for a range from 5 to 10 the candidates jump from 2 to 1000,
    // so the result is the lower bound, 5. The upper bound is used when the lower one is infinite.
    return std::isfinite(range.lower) ? range.lower : range.upper;
}

// Without ranges per element, all elements share the domain's single range. Where there are fewer
// ranges than elements the last one repeats: with three ranges, index 5 uses the third.
const ParamRange& element_range(const ParamDomain& domain, int index) {
    if (!domain.element_ranges || domain.element_range_count <= 0) return domain.range;
    return domain.element_ranges[std::min(index, domain.element_range_count - 1)];
}

// Keeps six significant digits, so 2u comes out as "2e-06". The longest such text, as in
// "-1.23457e+308", fits the buffer easily.
std::string number_text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// plain char can hold for bytes outside ASCII.
std::string lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// One run of the walk: a deck and what its refusal must name.
struct Trial {
    // Starts each line of the failure report, which is sorted by it.
    std::string label; // "Beam _b1 t = -1"
    // Empty when the card to edit was not found. run_trials skips such a trial, so whoever builds
    // the list has to report it.
    std::string deck;
    // The instance or model name, or "option" in the options walk. It must stand on the same line
    // of the message as a keyword and a value.
    std::string owner;
    // Spellings of one parameter. A refusal has to contain just one of them.
    std::vector<std::string> keywords;
    std::vector<std::string> shown; // empty: any value text
};

// The deck with `setting` at the end of the kind's element or model card, where it replaces what
// the card gave the same keyword; empty when the deck has no such card.
std::string with_value(const KindDeck& kind, bool model, const char* keyword,
                       const std::string& setting) {
    // The trailing space makes the name match whole: "r1 " does not find a card that begins with
    // "r10".
    const std::string start = model ? std::string(".model ") + kind.model + " "
                                    : std::string(kind.instance) + " ";
    std::string deck = std::string("Parameter walk\n") + kind.deck;
    // The leading newline ties the match to the start of a line. The title added above guarantees
    // that newline even for a card that comes first in the deck.
    const std::size_t at = deck.find("\n" + start);
    if (at == std::string::npos) return {};
    std::size_t end = deck.find('\n', at + 1);
    // The space before and the "=" after keep a short keyword from matching inside a longer one. A
    // value given by position, such as the 1p on the c1 card, is not found and stays.
    const std::size_t given = deck.find(" " + std::string(keyword) + "=", at);
    // False both when the keyword is absent, since npos is the largest size_t, and when the first
    // match lies on a later card.
    if (given < end) {
        // The value runs to the next space, so a vector such as (2u,0.5u) goes as a whole. For the
        // last setting on the card the next space is on a later line or missing, and the card's
        // end is used instead.
        const std::size_t after = deck.find(' ', given + 1);
        const std::size_t stop = after < end ? after : end;
        deck.erase(given, stop - given);
        // The erased text lay before the card's end, so the end moves left by its length. Setting
        // w=-1 on "_b1 anchor tip mb l=200u w=10u t=2u" removes the six characters " w=10u" and
        // yields "_b1 anchor tip mb l=200u t=2u w=-1".
        end -= stop - given;
    }
    deck.insert(end, " " + setting);
    return deck;
}

// The elements the kind's deck gives a vector parameter on its card, or none.
std::vector<double> deck_elements(const KindDeck& kind, bool model, const char* keyword) {
    const std::string start = model ? std::string(".model ") + kind.model + " "
                                    : std::string(kind.instance) + " ";
    // The newline in front plays the part of the title line in with_value, so a deck's first card
    // is found too.
    const std::string deck = std::string("\n") + kind.deck;
    const std::size_t at = deck.find("\n" + start);
    const std::size_t end = deck.find('\n', at + 1);
    const std::size_t given = deck.find(" " + std::string(keyword) + "=(", at);
    std::vector<double> elements;
    // A missing card is caught here before any position derived from it is used. A keyword that is
    // absent or on a later card gives a position past the card's end and also returns no elements.
    if (at == std::string::npos || given > end) return elements;
    const std::size_t close = deck.find(')', given);
    // Skips the space, the keyword, "=" and "(", which is the keyword's length plus 3. For "
    // t=(2u,0.5u)" the text kept is "2u,0.5u".
    std::string inside = deck.substr(given + std::strlen(keyword) + 3,
                                     close - given - std::strlen(keyword) - 3);
    for (char& c : inside)
        if (c == ',') c = ' ';
    std::istringstream numbers(inside);
    for (std::string word; numbers >> word;) {
        double scale = 1.0;
        // Only the suffix u is scaled: "0.5u" becomes 0.5 times 1e-6. stod stops at the first
        // character it can't read, so any other suffix in a deck's vector would be dropped
        // silently. Write such elements as plain numbers, for example 160e9.
        if (word.back() == 'u') scale = 1e-6, word.pop_back();
        elements.push_back(std::stod(word) * scale);
    }
    return elements;
}

// The trials of one row: each value in each element, then the element counts off the domain.
void row_trials(const KindDeck& kind, const ParamEntry* rows, int row_count,
                const ParamEntry& row, bool model, std::vector<Trial>* trials) {
    const ParamDomain& domain = row.domain;
    const std::string owner = model ? kind.model : kind.instance;
    // A refusal may name the parameter by any keyword of its id.
    std::vector<std::string> keywords;
    // Rows that share an id are spellings of the same parameter, and the simulator may report it
    // under a different one than the card used.
    for (int i = 0; i < row_count; i++)
        if (rows[i].id == row.id) keywords.push_back(rows[i].keyword);
    const std::string base = std::string(kind.device) + " " + owner + " " + row.keyword;
    auto add = [&](const std::string& what, const std::string& setting,
                   std::vector<std::string> shown) {
        // A card that with_value can't find still makes a trial, with an empty deck, so that the
        // caller can report it by its label.
        trials->push_back({base + " " + what, with_value(kind, model, row.keyword, setting), owner,
                           keywords, std::move(shown)});
    };
    // A parameter whose domain is closed to decks gets one trial of six numbers. No value text is
    // demanded, so a refusal that names the owner and the keyword is enough.
    if (!domain.deck) {
        add("set by a deck", std::string(row.keyword) + "=(1,2,3,4,5,6)", {});
        return;
    }
    if (!(row.type & param_vector)) {
        for (const TrialValue& v : trial_values)
            add("= " + std::string(v.written), std::string(row.keyword) + "=" + v.written,
                with_written(v));
        // The braces make the value a formula, so this tries the path where the number comes from
        // evaluation. The refusal must still show the result, -1.
        add("= {-1}", std::string(row.keyword) + "={-1}", {"-1"});
        return;
    }
    const std::vector<double> given = deck_elements(kind, model, row.keyword);
    // Takes the largest count known from the domain or the deck, and at least 1, so that each
    // element with a range of its own gets its turn.
    const int elements = std::max({domain.max_count, domain.min_count, domain.element_range_count,
                                   static_cast<int>(given.size()), 1});
    // Writes one vector with the trial text in a single place. The other elements keep the deck's
    // values where it has them and otherwise take a number from their range, so a refusal can be
    // traced to the element under trial. For t=(2u,0.5u) with -1 tried first, the text is
    // "t=(-1,5e-07)".
    auto vector_text = [&](int count, int trial_at, const char* trial) {
        std::string text = std::string(row.keyword) + "=(";
        for (int i = 0; i < count; i++) {
            if (i) text += ",";
            if (i == trial_at)
                text += trial;
            else if (i < static_cast<int>(given.size()))
                text += number_text(given[static_cast<std::size_t>(i)]);
            else
                text += number_text(sample_value(element_range(domain, i)));
        }
        return text + ")";
    };
    // Two elements give 14 trials: six values and one formula for each.
    for (int at = 0; at < elements; at++) {
        for (const TrialValue& v : trial_values)
            add("element " + std::to_string(at + 1) + " = " + v.written,
                vector_text(elements, at, v.written), with_written(v));
        add("element " + std::to_string(at + 1) + " = {-1}", vector_text(elements, at, "{-1}"),
            {"-1"});
    }
    // Position -1 matches no element, so all numbers are ordinary and only the count is off. A
    // minimum of 1 produces the empty vector "=()". The refusal must contain the word "element"
    // instead of a value.
    if (domain.min_count > 0)
        add("one element short", vector_text(domain.min_count - 1, -1, ""), {"element"});
    // Skipped when the domain states no maximum, since no count is then too long.
    if (domain.max_count > 0)
        add("one element long", vector_text(domain.max_count + 1, -1, ""), {"element"});
}

// Whether every number after "Values:" of a text raw file is finite.
bool raw_values_finite(const std::string& raw) {
    // Folding the case lets one search catch "NaN", "nan", "-Inf" and "inf" alike.
    const std::string text = lower(raw);
    for (std::size_t at = text.find("values:"); at != std::string::npos;
         at = text.find("values:", at + 1)) {
        // A raw file may hold several plots, here an operating point and a transient, each with
        // its own header. Stopping at the next "Title:" keeps header words and variable names that
        // contain "inf" or "nan" out of the search. The last section runs to the end of the text.
        const std::size_t end = text.find("title:", at);
        const std::string values = text.substr(at, end == std::string::npos ? end : end - at);
        if (values.find("nan") != std::string::npos || values.find("inf") != std::string::npos)
            return false;
    }
    return true;
}

// Why a finished trial breaks the rule, or "".
std::string trial_fault(const Trial& trial, const TarnsimResult& result, const std::string& log,
                        const std::string& raw) {
    // With exit 0 the values alone decide. The owner, keyword and value texts are read only after
    // exit 1.
    if (result.status == 0) return raw_values_finite(raw) ? "" : "ran to values that are not finite";
    // Any status besides 0 and 1 is a fault, whatever the log says.
    if (result.status != 1) return "ended with status " + std::to_string(result.status);
    // The message may be in the log file or on standard error, so both are searched. The newline
    // between them keeps the log's last line from running into the first line of the other.
    std::istringstream lines(log + "\n" + result.err);
    for (std::string line; std::getline(lines, line);) {
        const std::string folded = lower(line);
        // Owner, keyword and value must meet on one line. A line that lacks any of them is passed
        // over and the search goes on, so a message split over two lines would count as not naming
        // the parameter.
        if (folded.find(lower(trial.owner)) == std::string::npos ||
            std::none_of(trial.keywords.begin(), trial.keywords.end(), [&](const std::string& k) {
                return folded.find(lower(k)) != std::string::npos;
            }))
            continue;
        if (trial.shown.empty()) return "";
        for (const std::string& shown : trial.shown)
            if (folded.find(lower(shown)) != std::string::npos) return "";
    }
    return "failed without naming it:\n" + log;
}

// Returns a pointer into the static table, or null for a kind without a deck, which the walk
// reports as a fault.
const KindDeck* kind_deck(const char* device) {
    for (const KindDeck& kind : kind_decks)
        if (std::string(kind.device) == device) return &kind;
    return nullptr;
}

// A numeric row a deck can set, an alias only where no other row has its id (the domain check
// then reads the alias's own).
bool numeric_settable(const ParamEntry* rows, int count, const ParamEntry& row) {
    // The kind bits are compared under a mask because the vector, set and alias flags share the
    // same word. A vector of reals therefore still counts as real.
    const int kind = row.type & param_kind_mask;
    if ((kind != param_real && kind != param_integer) || !(row.type & param_set)) return false;
    if (!(row.type & param_alias)) return true;
    // Compares addresses, so the row passed in must be a reference into the table itself. A copy
    // of an alias row would never be equal.
    return param_row(rows, &count, row.id) == &row;
}

void run_trials(const std::vector<Trial>& trials, std::vector<std::string>* found);

// Works in two stages: it walks the device tables to build all trials, then hands them to
// run_trials. Problems seen in the tables go into the same list as failed runs, so a single run of
// the test reports everything instead of stopping at the first.
TEST(ParameterWalk, every_numeric_parameter_is_refused_by_name_or_runs_to_finite_values) {
    std::vector<Trial> trials;
    std::vector<std::string> faults;
    for (int type = 0; type < device_type_count; type++) {
        const DeviceTable& device = *device_array[type];
        const KindDeck* kind = kind_deck(device.name);
        if (!kind) {
            faults.push_back(std::string(device.name) + ": no deck to walk its parameters on");
            continue;
        }
        for (bool model : {false, true}) {
            const ParamEntry* rows = model ? device.model_params : device.instance_params;
            const int* count = model ? device.model_param_count : device.instance_param_count;
            // A kind may lack a parameter table or its count, so both pointers are tested before
            // the count is read.
            for (int i = 0; rows && count && i < *count; i++) {
                const ParamEntry& row = rows[i];
                if (!numeric_settable(rows, *count, row)) continue;
                if (!row.domain.stated) {
                    faults.push_back(std::string(device.name) + " " + row.keyword +
                                     ": its row states no domain");
                    continue;
                }
                // This has to come before row_trials, which builds strings from the model name and
                // can't take a null one.
                if (model && !kind->model) {
                    faults.push_back(std::string(device.name) + " " + row.keyword +
                                     ": the walk's deck has no model card");
                    continue;
                }
                row_trials(*kind, rows, *count, row, model, &trials);
            }
        }
    }
    // run_trials passes over empty decks in silence, so without this loop a card that was not
    // found would look like a success.
    for (const Trial& trial : trials)
        if (trial.deck.empty()) faults.push_back(trial.label + ": the deck has no such card");

    run_trials(trials, &faults);
}

// The options a deck sets, on a divider run by an operating point and a short transient.
TEST(ParameterWalk, every_numeric_option_is_refused_by_name_or_runs_to_finite_values) {
    std::vector<Trial> trials;
    std::vector<std::string> faults;
    for (int i = 0; i < options_param_count; i++) {
        const ParamEntry& row = options_params[i];
        if (!numeric_settable(options_params, options_param_count, row)) continue;
        if (!row.domain.stated) {
            faults.push_back(std::string("options ") + row.keyword + ": its row states no domain");
            continue;
        }
        for (const TrialValue& v : trial_values) {
            // A word where a number belongs is refused for its type ("bad type given for
            // option gmin"), the value unquoted.
            const bool word = std::string(v.written) == "nan";
            trials.push_back({std::string("option ") + row.keyword + " = " + v.written,
                              std::string("Option walk\nv1 a 0 pulse(0 1 0 1n 1n 5n 10n)\n"
                                          "r1 a b 1k\nr2 b 0 1k\nc1 b 0 1p\n.options ") +
                                  row.keyword + "=" + v.written + "\n" CIRCUIT_RUN,
                              "option",
                              {row.keyword},
                              word ? std::vector<std::string>{} : with_written(v)});
        }
    }
    run_trials(trials, &faults);
}

// Runs every trial that has a deck, eight at a time, and expects no fault among them.
void run_trials(const std::vector<Trial>& trials, std::vector<std::string>* found) {
    std::vector<std::string>& faults = *found;
    std::mutex lock;
    // Hands out the trials: next++ returns the old value in one atomic step, so no two workers get
    // the same index, and a slow run does not hold up the others.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < trials.size(); i = next++) {
            const Trial& trial = trials[i];
            if (trial.deck.empty()) continue;
            // A folder for each trial lets parallel runs use the same file names without
            // overwriting one another.
            WorkFolder folder;
            folder.write("deck.cir", trial.deck);
            RunSetup setup;
            setup.cpu_seconds = 20;
            // The names after -r and -e are the ones read back below for the values and the
            // messages, so they have to change together.
            const TarnsimResult result = tarnsim_run(
                folder, {"-u", "-b", "-r", "out.raw", "-e", "err.log", "deck.cir"}, "", setup);
            const std::string fault = trial_fault(trial, result, file_text(folder.file("err.log")),
                                                  file_text(folder.file("out.raw")));
            if (fault.empty()) continue;
            // Guards only the shared list. The simulator has finished by this point, so the lock
            // does not make the runs wait for each other.
            std::lock_guard<std::mutex> held(lock);
            faults.push_back(trial.label + ": " + fault);
        }
    };
    std::vector<std::thread> workers;
    // hardware_concurrency may return 0 when the number is unknown, and the lower limit then gives
    // two workers. Four cores give four, sixteen give eight.
    const unsigned count = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
    for (unsigned i = 0; i < count; i++)
        workers.emplace_back(work);
    // All workers must have finished before the list is read without the lock and before the
    // locals they hold by reference go out of scope.
    for (std::thread& worker : workers)
        worker.join();
    // The runs finish in a varying order, so sorting keeps the report the same from one execution
    // to the next.
    std::sort(faults.begin(), faults.end());
    std::string report;
    for (const std::string& fault : faults)
        report += fault + "\n";
    EXPECT_TRUE(faults.empty()) << trials.size() << " runs\n" << report;
}

} // namespace
