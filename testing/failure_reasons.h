#pragma once

#include <string>

namespace testing_support {

// What the messages say after their text, for the causes tests give.
inline const std::string NOT_FOUND = " — no such file / fichier introuvable";
inline const std::string DENIED = " — permission denied / accès refusé";
inline const std::string READ_ONLY_DISK = " — read-only disk / disque en lecture seule";
inline const std::string FULL = " — disk full / disque plein";
inline const std::string IN_USE
    = " — in use by another program: close it there / utilisé par un autre programme : fermez-le";
inline const std::string A_FOLDER = " — it is a folder / c'est un dossier";
inline const std::string FAILING_DISK
    = " — input/output error: the disk may be failing / erreur d'entrée-sortie : le disque est peut-être défaillant";

// The short write's message, without its final space, and its usual cause.
inline const std::string SHORT_WRITE_FULL = "Ecriture du texte impossible. Disque dur plein?" + FULL;

}
