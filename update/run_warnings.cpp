/*
 * Turns the counts and flags of a run's summary into warning lines in two languages. Each
 * condition is tested on its own, so one run can give several warnings, and a summary that meets
 * none gives an empty list. The order of the tests is the order of the lines returned.
 */
#include "update/run_warnings.h"

namespace update {

namespace {

// Only 1 takes the singular: 1 gives "1 wording", 3 gives "3 wordings". The callers pass counts
// above 0, so zero, which is singular in French and plural in English, does not arise.
std::string counted(int count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// A warning in English, then in French: the English as it has always read,
// so that what matched it still does.
std::string both(const std::string& english, const std::string& french)
{
    return english + " / " + french;
}

}

std::vector<std::string> warning_lines(const RunSummary& summary)
{
    std::vector<std::string> lines;
    // Appends at the end, so moving one of the tests below moves its warning in what the front
    // ends show.
    const auto add = [&lines](const std::string& english, const std::string& french) {
        lines.push_back(both(english, french));
    };
    if (summary.unused_old_wordings > 0)
        add(counted(summary.unused_old_wordings, "wording", "wordings")
                + " of the old file matched no wording of the skeleton; "
                  "their translations are not in the new file",
            counted(summary.unused_old_wordings, "libellé", "libellés")
                + " de l'ancien fichier sans libellé égal dans le squelette ; "
                  "leurs traductions ne sont pas dans le nouveau fichier");
    // The English verb goes in with the noun because it changes with the number too: "1 wording
    // occurs", "2 wordings occur". The French has no verb there to agree.
    if (summary.conflicting_duplicates > 0)
        add(counted(summary.conflicting_duplicates, "wording occurs", "wordings occur")
                + " more than once in the old file with different translations; "
                  "the new file has the one the lookup found",
            counted(summary.conflicting_duplicates, "libellé", "libellés")
                + " plusieurs fois dans l'ancien fichier avec des traductions différentes ; "
                  "le nouveau fichier a celle que la recherche a trouvée");
    // Lines go in pairs, a wording and then its translation: 5 lines make two pairs and leave the
    // fifth alone.
    if (summary.unpaired_last_wording)
        add("the skeleton has an odd number of lines; its last wording has no "
            "translation line and is not in the new file",
            "le squelette a un nombre impair de lignes ; son dernier libellé n'a pas de "
            "ligne de traduction et n'est pas dans le nouveau fichier");
    // Each such line feed joins two lines into one. With one line fewer, the lines after it change
    // parity, and wordings can be taken for translations.
    if (summary.bare_line_feed)
        add("the skeleton holds a line feed without a carriage return before it; "
            "such a file is read as fewer, longer lines",
            "le squelette contient un LF sans CR avant lui ; "
            "un tel fichier est lu en lignes moins nombreuses et plus longues");
    // The mark is easily missed, since editors seldom show it: a first wording A is read as EF BB
    // BF 41, which is not equal to the plain A of a file without the mark.
    if (summary.skeleton_bom)
        add("the skeleton begins with a UTF-8 byte-order mark (bytes EF BB BF); it is read as "
            "part of the first wording, which then matches no old wording",
            "le squelette commence par une marque d'ordre des octets UTF-8 (octets EF BB BF) ; elle est lue "
            "dans le premier libellé, qui ne correspond alors à aucun libellé de l'ancien fichier");
    if (summary.old_bom)
        add("the old file begins with a UTF-8 byte-order mark (bytes EF BB BF); it is read as "
            "part of the first wording, which then matches no skeleton wording",
            "l'ancien fichier commence par une marque d'ordre des octets UTF-8 (octets EF BB BF) ; elle est lue "
            "dans le premier libellé, qui ne correspond alors à aucun libellé du squelette");
    using Mixed = RunSummary::MixedEncodings;
    // One field holds the case, so at most one of this warning and the next is given.
    if (summary.mixed_encodings == Mixed::SkeletonUtf8)
        add("the skeleton is in UTF-8 and the old file holds bytes that are not; "
            "the new file mixes the two encodings",
            "le squelette est en UTF-8 et l'ancien fichier contient des octets qui ne le sont pas ; "
            "le nouveau fichier mélange les deux codages");
    if (summary.mixed_encodings == Mixed::OldUtf8)
        add("the old file is in UTF-8 and the skeleton holds bytes that are not; "
            "the new file mixes the two encodings",
            "l'ancien fichier est en UTF-8 et le squelette contient des octets qui ne le sont pas ; "
            "le nouveau fichier mélange les deux codages");
    using Alone = RunSummary::Utf8Alone;
    // These two exclude each other as well. The encoding matters to whatever reads the new file: é
    // is the one byte E9 in Windows-1252 but C3 A9 in UTF-8, which a Windows-1252 reader shows as
    // two characters.
    if (summary.utf8_alone == Alone::Skeleton)
        add("the skeleton is in UTF-8, not Windows-1252; the new file will be in UTF-8 too",
            "le squelette est en UTF-8, pas en Windows-1252 ; le nouveau fichier sera aussi en UTF-8");
    if (summary.utf8_alone == Alone::Old)
        add("the old file is in UTF-8, not Windows-1252; the new file will be in UTF-8 too",
            "l'ancien fichier est en UTF-8, pas en Windows-1252 ; le nouveau fichier sera aussi en UTF-8");
    // While both files exist, an edit made to the Windows-1252 one has no effect on the new file.
    if (summary.skeleton_both_spellings)
        add("the skeleton is present under both spellings of its name, UTF-8 and "
            "Windows-1252; the UTF-8 one is read",
            "le squelette est présent sous les deux graphies de son nom, UTF-8 et "
            "Windows-1252 ; celle en UTF-8 est lue");
    if (summary.old_both_spellings)
        add("the old file is present under both spellings of its name, UTF-8 and "
            "Windows-1252; the UTF-8 one is read",
            "l'ancien fichier est présent sous les deux graphies de son nom, UTF-8 et "
            "Windows-1252 ; celle en UTF-8 est lue");
    // From here on the warnings ask rather than state: the summary shows signs of a wrong file,
    // but the same signs can come from files that were meant.
    if (summary.old_without_translations)
        add("the old file has wordings but no translation at all: is it a skeleton?",
            "l'ancien fichier a des libellés mais aucune traduction : est-ce un squelette ?");
    // A skeleton normally has empty translation lines, so filled ones in most pairs suggest a file
    // that is already translated.
    if (summary.skeleton_mostly_translated)
        add("more than half of the skeleton's pairs have a translation line that is not empty: "
            "are the skeleton and the old file swapped?",
            "plus de la moitié des paires du squelette ont une ligne de traduction non vide : "
            "le squelette et l'ancien fichier sont-ils inversés ?");
    // This can come together with the warnings above: an old file without translations, for one,
    // has none to carry over.
    if (summary.nothing_carried_over)
        add("no translation of the old file was carried over: is the old file that of the same product and "
            "language?",
            "aucune traduction de l'ancien fichier n'a été reprise : l'ancien fichier est-il celui du même "
            "produit et de la même langue ?");
    return lines;
}

}
