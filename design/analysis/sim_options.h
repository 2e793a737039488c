/*
 * Pairs a set of option values with a flag that alone decides whether a card is written. The value
 * setters leave that flag as it is, so after editing values a caller must run updateDefaultFlag()
 * or setDefault(). Copies are independent, but all records are compared with the same table.
 */
#pragma once

#include <QString>

// A document's simulator options and their ".OPTIONS" card. The defaults are one process-wide
// table, copied from the settings by refreshDefaults().
class SimOptions {
public:
    SimOptions() = default;
    SimOptions(const SimOptions&) = default;
    SimOptions& operator=(const SimOptions&) = default;

    void loadFromSettings();
    // Records already filled keep their old values and flag; a later updateDefaultFlag() compares
    // them with the new table.
    static void refreshDefaults();
    void resetToDefaults();
    // Default exactly when every value equals the defaults table (no tolerance).
    void updateDefaultFlag();
    // Empty when the record uses the defaults.
    QString cardText() const;

    bool isDefault() const { return m_default; }
    // Setting true keeps edited values in the record but leaves them out of the card.
    void setDefault(bool value) { m_default = value; }
    double vntol() const { return m_values.vntol; }
    void setVntol(double value) { m_values.vntol = value; }
    double absTol() const { return m_values.abstol; }
    void setAbsTol(double value) { m_values.abstol = value; }
    double tdTol() const { return m_values.tdtol; }
    void setTdTol(double value) { m_values.tdtol = value; }
    double adTol() const { return m_values.adtol; }
    void setAdTol(double value) { m_values.adtol = value; }
    double tvTol() const { return m_values.tvtol; }
    void setTvTol(double value) { m_values.tvtol = value; }
    double avTol() const { return m_values.avtol; }
    void setAvTol(double value) { m_values.avtol = value; }
    double relTol() const { return m_values.reltol; }
    void setRelTol(double value) { m_values.reltol = value; }
    double itl1() const { return m_values.itl1; }
    void setItl1(double value) { m_values.itl1 = value; }
    double itl2() const { return m_values.itl2; }
    void setItl2(double value) { m_values.itl2 = value; }
    double itl4() const { return m_values.itl4; }
    void setItl4(double value) { m_values.itl4 = value; }
    int method() const { return m_values.method; }
    void setMethod(int value) { m_values.method = value; }

    // These initializers serve a new record and the defaults table before its first refresh.
    struct Values {
        double vntol = 1e-6;
        double abstol = 1e-12;
        double tdtol = 1e-12;
        double adtol = 1e-6;
        double tvtol = 1e-12;
        double avtol = 1e-6;
        double reltol = 0.001;
        double itl1 = 1000;
        double itl2 = 50;
        double itl4 = 100;
        int method = 0; // 0 Gear, otherwise trapezoidal
        // Compares member by member, so a new option joins the test by itself but must be added to
        // refreshDefaults() and cardText() by hand.
        bool operator==(const Values&) const = default;
    };

private:
    bool m_default = true;
    Values m_values;
};
