/*
 * Names the place of every label of the invoice layout and reports which of them a layout file
 * lacks. The key list is built from a label table and a property table, and the check reads the
 * section against that list in one go.
 */
#include "settings/layout_file_check.h"

#include "common/ini_section.h"
#include "common/program_folder.h"

namespace orvi::settings {

QString layoutFilePath() { return programFolder() + layoutFileName; }

QStringList layoutKeys()
{
    static const QStringList keys = [] {
        const char* const labels[] = {"lbLAciklama",   "lblAdet",        "lblAltToplam", "lblBirimFiyati",
                                      "lblFaturaTa",   "lblGenelToplam", "LblKDV",       "lblMusteriAdi",
                                      "lblMusteriAdresi", "lblMusteriVD", "lblMusteriVNo", "lblNOT",
                                      "lblTutari",     "lblYaziyla"};
        const char* const properties[] = {"Height", "Left", "Top", "Width"};
        QStringList list;
        // Labels run outside and properties inside, so one label's four keys stand together:
        // lblAdet_Height, lblAdet_Left, lblAdet_Top, lblAdet_Width, then lblAltToplam_Height.
        for (const char* label : labels)
            for (const char* property : properties)
                list << QLatin1String(label) + QLatin1Char('_') + QLatin1String(property);
        return list;
    }();
    return keys;
}

QStringList missingLayoutKeys(const QString& path)
{
    const QStringList keys = layoutKeys();
    // The answers come back in the order of the keys, so found[i] belongs to keys[i].
    const auto found = IniSection(path, layoutSection).values(keys);
    QStringList missing;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const auto& value = found[static_cast<size_t>(i)];
        if (!value || value->isEmpty())
            missing << keys[i];
    }
    return missing;
}

} // namespace orvi::settings
