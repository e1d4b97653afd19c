/*
 * Keeps the help text as one constant table of paragraphs and gives it out in two forms: the lines
 * themselves, or a single string joined with the line end the caller needs. The table runs through
 * an English, a French and a Spanish section, divided by a separator line with an empty line on
 * each side. No entry contains a line break of its own, so the joining alone decides where
 * paragraphs end. Both functions read the same table, so an edit to a line reaches both forms.
 */
#include "window/help_text.h"

#include <iterator>

namespace ui {

namespace {

// Stands twice in the table, at indices 26 and 54 counted from zero, between the three language
// sections. The test compares it with exactly 82 asterisks, so a change of its length must be made
// there as well.
constexpr std::string_view SEPARATOR = "**********************************************************************************";

// One entry a line of the memo; a line is a paragraph, which the memo wraps
// at its width.
constexpr std::string_view HELP_LINES[] = {
    "Updating of the translation files",
    "",
    "When a new version of Vantor or Quorila is issued (not for a new sub-version), new skeleton files may be proposed.",
    "Going from version n to version n+1 of a translation file with the new skeleton is done with the program \"QUORILA_VANTOR_LANGUAGE_FILES_UPDATING.exe\".",
    "",
    "With the translation file of version \"n\" and the skeleton file of version \"n+1\" in the same folder, click the button that names these two files.",
    "The update creates a new translation file with the skeleton wordings of version \"n+1\" and the available translations of these wordings from version \"n\".",
    "",
    "Then complete the new file with the translations of the new wordings (where there are empty lines) and rename it, deleting \"New_\", so that it becomes the translation file of version \"n+1\".",
    "",
    "Beside the new file, the update writes a report, \"Report_\" followed by the name of the translation file: the wordings to translate, each with the old wordings most like it and their translations, the old wordings no longer in the skeleton, and those translated differently in the old file. An earlier new file that differs from the new one is kept under its name followed by \".bak\".",
    "",
    "Summary:",
    "",
    "Quorila:",
    "translation file of version \"n\": Quorila_English_to_another_language.TXT",
    "skeleton file of version \"n+1\": Skeleton_Quorila_English_to_another_language.TXT",
    "new file created: New_Quorila_English_to_another_language.TXT",
    "(to complete, then to rename as Quorila_English_to_another_language.TXT)",
    "",
    "Vantor:",
    "translation file of version \"n\": Vantor_English_to_another_language.TXT",
    "skeleton file of version \"n+1\": Skeleton_Vantor_English_to_another_language.TXT",
    "new file created: New_Vantor_English_to_another_language.TXT",
    "(to complete, then to rename as Vantor_English_to_another_language.TXT)",
    "",
    SEPARATOR,
    "",
    "Mis à jour des fichiers de traduction",
    "",
    "Lors de la sortie d'une nouvelle version de Vantor ou de Quorila (pas pour une nouvelle sous-version), de nouveaux fichiers squelettes peuvent être proposés.",
    "Le passage de la version n à la version n+1 d'un fichier de traduction avec le nouveau squelette se fait avec le programme \"QUORILA_VANTOR_LANGUAGE_FILES_UPDATING.exe\".",
    "",
    "Avec le fichier de traduction de la version \"n\" et le fichier squelette de la version \"n+1\" dans le même dossier, cliquer sur le bouton qui nomme ces deux fichiers.",
    "La mise à jour crée un nouveau fichier de traduction avec les libellés du squelette de la version \"n+1\" et les traductions de ces libellés disponibles dans la version \"n\".",
    "",
    "Compléter ensuite le nouveau fichier avec les traductions des nouveaux libellés (là où il y a des lignes vides) puis le renommer en supprimant \"Nouveau_\", pour qu'il devienne le fichier de traduction de la version \"n+1\".",
    "",
    "À côté du nouveau fichier, la mise à jour écrit un rapport, \"Rapport_\" suivi du nom du fichier de traduction : les libellés à traduire, chacun avec les anciens libellés les plus proches et leurs traductions, les anciens libellés qui ne sont plus dans le squelette, et ceux traduits différemment dans l'ancien fichier. Un nouveau fichier précédent qui diffère du nouveau est gardé sous son nom suivi de \".bak\".",
    "",
    "Résumé :",
    "",
    "Quorila :",
    "fichier de traduction de la version \"n\" : Quorila_français_vers_autre_langue.TXT",
    "fichier squelette de la version \"n+1\" : Squelette_Quorila_français_vers_autre_langue.TXT",
    "nouveau fichier créé : Nouveau_Quorila_français_vers_autre_langue.TXT",
    "(à compléter, puis à renommer en Quorila_français_vers_autre_langue.TXT)",
    "",
    "Vantor :",
    "fichier de traduction de la version \"n\" : Vantor_français_vers_autre_langue.TXT",
    "fichier squelette de la version \"n+1\" : Squelette_Vantor_français_vers_autre_langue.TXT",
    "nouveau fichier créé : Nouveau_Vantor_français_vers_autre_langue.TXT",
    "(à compléter, puis à renommer en Vantor_français_vers_autre_langue.TXT)",
    "",
    SEPARATOR,
    "",
    "Puesta al día de los ficheros de traduccion",
    "",
    "Con el fichero de traducción de la versión \"n\" y el fichero esqueleto de la versión \"n+1\" en la misma carpeta, pulsar el botón que nombra estos dos ficheros.",
    "La actualización crea un nuevo fichero de traducción con las frases del esqueleto de la versión \"n+1\" y las traducciones disponibles de estas frases en la versión \"n\".",
    "",
    "Completar luego el nuevo fichero con las traducciones de las nuevas frases (donde hay líneas vacías) y renombrarlo, suprimiendo \"Nouveau_\", para que se convierta en el fichero de traducción de la versión \"n+1\".",
    "",
    "Junto al nuevo fichero, la actualización escribe un informe, \"Rapport_\" seguido del nombre del fichero de traducción: las frases por traducir, cada una con las frases antiguas más parecidas y sus traducciones, las frases antiguas que ya no están en el esqueleto y las traducidas de otro modo en el fichero antiguo. Un nuevo fichero anterior que difiere del nuevo se guarda con su nombre seguido de \".bak\".",
    "",
    "Resumen:",
    "",
    "Quorila:",
    "fichero de traducción de la versión \"n\": Quorila_français_vers_autre_langue.TXT",
    "fichero esqueleto de la versión \"n+1\": Squelette_Quorila_français_vers_autre_langue.TXT",
    "nuevo fichero creado: Nouveau_Quorila_français_vers_autre_langue.TXT",
    "(a completar, y luego a renombrar como Quorila_français_vers_autre_langue.TXT)",
    "",
    "Vantor:",
    "fichero de traducción de la versión \"n\": Vantor_français_vers_autre_langue.TXT",
    "fichero esqueleto de la versión \"n+1\": Squelette_Vantor_français_vers_autre_langue.TXT",
    "nuevo fichero creado: Nouveau_Vantor_français_vers_autre_langue.TXT",
    "(a completar, y luego a renombrar como Vantor_français_vers_autre_langue.TXT)",
    "",
    "",
};

// Two neighbouring literals with no comma between them are joined by the language into one entry
// without an error, so a forgotten comma would merge two paragraphs; here it makes the count 79
// and stops the build. Only the total is checked: a line added in one place and removed in another
// passes here but can shift the sections, whose positions the test fixes. Adding a line on purpose
// means changing this number, the test's indices and the count stated in the header.
static_assert(std::size(HELP_LINES) == 80);

}

// The span looks straight into the constant table: nothing is copied, and it stays valid while the
// program runs. Accented letters are typed directly in ordinary literals, so their bytes are UTF-8
// only when the compiler reads the source and writes its literals as UTF-8; the test checks this
// through the bytes of two headings.
std::span<const std::string_view> help_lines()
{
    return HELP_LINES;
}

// Builds a new string at each call, which the caller owns; line_end is only read during the call.
// The lines "a", "" and "b" joined by a line feed would give "a", two line feeds, then "b": an
// empty entry adds no text but still shows as a blank line.
std::string help_text(std::string_view line_end)
{
    std::string text;
    for (std::size_t line = 0; line < std::size(HELP_LINES); ++line) {
        // The line end goes before every line but the first, so 80 lines take 79 of them and none
        // follows the last. The text still finishes with two line ends, because the last two
        // entries are empty.
        if (line > 0)
            text += line_end;
        text += HELP_LINES[line];
    }
    return text;
}

}
