<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>Analyze</name>
    <message>
        <location filename="../../analysis/analyze.cpp" line="20"/>
        <source>AC Analysis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/analyze.cpp" line="21"/>
        <source>DC Analysis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/analyze.cpp" line="22"/>
        <source>Transient Analysis</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Anchor</name>
    <message>
        <location filename="../../elements/anchor.cpp" line="148"/>
        <source>%1: Size(X): please enter a positive value.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/anchor.cpp" line="149"/>
        <source>%1: Size(Y): please enter a positive value.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/anchor.cpp" line="150"/>
        <source>%1: Size(Z): please enter a positive value.
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Beam</name>
    <message>
        <location filename="../../elements/beam.cpp" line="17"/>
        <source>x coordinate of starting point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/beam.cpp" line="18"/>
        <source>y coordinate of starting point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/beam.cpp" line="19"/>
        <source>z coordinate of starting point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/beam.cpp" line="20"/>
        <source>x coordinate of terminal point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/beam.cpp" line="21"/>
        <source>y coordinate of terminal point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/beam.cpp" line="22"/>
        <source>z coordinate of terminal point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/beam.cpp" line="23"/>
        <source>length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/beam.cpp" line="24"/>
        <source>width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/beam.cpp" line="25"/>
        <source>thickness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/beam.cpp" line="27"/>
        <source>angle of left sidewall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/beam.cpp" line="29"/>
        <source>angle of right sidewall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/beam.cpp" line="31"/>
        <source>rotation around the long axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/beam.cpp" line="32"/>
        <source>torsion constant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/beam.cpp" line="37"/>
        <source>tension</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/beam.cpp" line="39"/>
        <source>moment of inertia of area around Y axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/beam.cpp" line="41"/>
        <source>moment of inertia of area around Z axis</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BeamGap</name>
    <message>
        <location filename="../../elements/beam_gap.cpp" line="12"/>
        <source>initial gap between electrodes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/beam_gap.cpp" line="13"/>
        <source>initial shift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/beam_gap.cpp" line="15"/>
        <source>thickness of layer on 1st electrode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/beam_gap.cpp" line="17"/>
        <source>thickness of layer on 2nd electrode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/beam_gap.cpp" line="22"/>
        <source>longitudinal overlap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/beam_gap.cpp" line="23"/>
        <source>lateral overlap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/beam_gap.cpp" line="24"/>
        <source>capacitance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/beam_gap.cpp" line="25"/>
        <source>contact resistance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/beam_gap.cpp" line="26"/>
        <source>length of contact region</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/beam_gap.cpp" line="27"/>
        <source>voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/beam_gap.cpp" line="29"/>
        <source>electrostatic force acting on 1st electrode in x direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/beam_gap.cpp" line="31"/>
        <source>electrostatic force acting on 1st electrode in y direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/beam_gap.cpp" line="33"/>
        <source>electrostatic force acting on 1st electrode in z direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/beam_gap.cpp" line="35"/>
        <source>electrostatic moment acting on 1st electrode along x axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/beam_gap.cpp" line="37"/>
        <source>electrostatic moment acting on 1st electrode along y axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/beam_gap.cpp" line="39"/>
        <source>electrostatic moment acting on 1st electrode along z axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/beam_gap.cpp" line="41"/>
        <source>electrostatic force acting on 2nd electrode in x direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/beam_gap.cpp" line="43"/>
        <source>electrostatic force acting on 2nd electrode in y direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/beam_gap.cpp" line="45"/>
        <source>electrostatic force acting on 2nd electrode in z direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/beam_gap.cpp" line="47"/>
        <source>electrostatic moment acting on 2nd electrode along x axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/beam_gap.cpp" line="49"/>
        <source>electrostatic moment acting on 2nd electrode along y axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/beam_gap.cpp" line="51"/>
        <source>electrostatic moment acting on 2nd electrode along z axis</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CKorvathApp</name>
    <message>
        <location filename="../korvath_app.cpp" line="159"/>
        <source>Material Data Parse Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../korvath_app.cpp" line="220"/>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../korvath_app.cpp" line="221"/>
        <source>Failed to make the working directory: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../korvath_app.cpp" line="249"/>
        <source>Select the path of the indispensable tool (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../korvath_app.cpp" line="259"/>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../korvath_app.cpp" line="260"/>
        <source>The analysis cannot be exetuted because all the needed tools are not founded</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Cap</name>
    <message>
        <location filename="../../elements/circuit_elements.cpp" line="12"/>
        <source>capacitance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/circuit_elements.cpp" line="15"/>
        <source>current</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/circuit_elements.cpp" line="16"/>
        <source>power</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CircFrame</name>
    <message>
        <location filename="../../elements/circ_frame.cpp" line="12"/>
        <source>x coordinate of center point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/circ_frame.cpp" line="14"/>
        <source>y coordinate of center point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/circ_frame.cpp" line="16"/>
        <source>z coordinate of center point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/circ_frame.cpp" line="17"/>
        <source>outer radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/circ_frame.cpp" line="18"/>
        <source>inner radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/circ_frame.cpp" line="19"/>
        <source>thickness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/circ_frame.cpp" line="21"/>
        <source>rotation angle along x axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/circ_frame.cpp" line="23"/>
        <source>rotation angle along y axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/circ_frame.cpp" line="25"/>
        <source>rotation angle along z axis</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CircRPlate</name>
    <message>
        <location filename="../../elements/circ_rplate.cpp" line="14"/>
        <source>x coordinate of center point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/circ_rplate.cpp" line="16"/>
        <source>y coordinate of center point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/circ_rplate.cpp" line="18"/>
        <source>z coordinate of center point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/circ_rplate.cpp" line="19"/>
        <source>radius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/circ_rplate.cpp" line="20"/>
        <source>thickness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/circ_rplate.cpp" line="22"/>
        <source>rotation angle along x axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/circ_rplate.cpp" line="24"/>
        <source>rotation angle along y axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/circ_rplate.cpp" line="26"/>
        <source>rotation angle along z axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/circ_rplate.cpp" line="28"/>
        <source>number of etching holes in x direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/circ_rplate.cpp" line="30"/>
        <source>number of etching holes in y direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/circ_rplate.cpp" line="32"/>
        <source>size of etching holes in x direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/circ_rplate.cpp" line="34"/>
        <source>size of etching holes in y direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/circ_rplate.cpp" line="36"/>
        <source>offset of etching holes in x direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/circ_rplate.cpp" line="38"/>
        <source>offset of etching holes in y direction</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Comb</name>
    <message>
        <location filename="../../elements/comb.cpp" line="20"/>
        <source>initial overlap in length direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="21"/>
        <source>initial gap1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="22"/>
        <source>initial gap2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="23"/>
        <source>finger width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="24"/>
        <source>finger length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="25"/>
        <source>thickness of structual part 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="26"/>
        <source>thickness of structual part 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="28"/>
        <source>number of fingers of structual part 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="29"/>
        <source>base width of structual part 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="30"/>
        <source>base width of structual part 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="31"/>
        <source>base length of structual part 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="32"/>
        <source>base length of structual part 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="34"/>
        <source>initial shift in thickness direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="35"/>
        <source>x coordinate of center point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="36"/>
        <source>y coordinate of center point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="37"/>
        <source>z coordinate of center point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="38"/>
        <source>rotation angle along x axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="39"/>
        <source>rotation angle along y axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="40"/>
        <source>rotation angle along z axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="45"/>
        <source>capacitance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="46"/>
        <source>overlap in length direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="48"/>
        <source>overlap in thickness direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="50"/>
        <source>height of structual part 1 above the substrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="52"/>
        <source>height of structual part 2 above the substrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="53"/>
        <source>gap1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="54"/>
        <source>gap2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="56"/>
        <source>mechanical resistance of structual part 1 (X direction)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="58"/>
        <source>mechanical resistance of structual part 1 (Y direction)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="60"/>
        <source>mechanical resistance of structual part 1 (Z direction)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="62"/>
        <source>mechanical resistance of structual part 2 (X direction)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="64"/>
        <source>mechanical resistance of structual part 2 (Y direction)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="66"/>
        <source>mechanical resistance of structual part 2 (Z direction)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="68"/>
        <source>spring resistance of structual part 1 (X direction)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="70"/>
        <source>spring resistance of structual part 1 (Y direction)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="72"/>
        <source>spring resistance of structual part 1 (Z direction)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="74"/>
        <source>spring resistance of structual part 2 (X direction)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="76"/>
        <source>spring resistance of structual part 2 (Y direction)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="78"/>
        <source>spring resistance of structual part 2 (Z direction)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="79"/>
        <source>mass of structual part 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="80"/>
        <source>mass of structual part 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="82"/>
        <source>electrostatic force on structual part 1 (X direction)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="84"/>
        <source>electrostatic force on structual part 1 (Y direction)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="86"/>
        <source>electrostatic force on structual part 1 (Z direction)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="88"/>
        <source>electrostatic force on structual part 2 (X direction)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="90"/>
        <source>electrostatic force on structual part 2 (Y direction)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="92"/>
        <source>electrostatic force on structual part 2 (Z direction)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="93"/>
        <source>voltage</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgAccelProperty</name>
    <message>
        <location filename="../../properties/mech_dialogs.cpp" line="100"/>
        <source>Direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/mech_dialogs.cpp" line="101"/>
        <source>Parameters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgAddMaterial</name>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="81"/>
        <source>Add Gas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="86"/>
        <source>Add Solid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="96"/>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="96"/>
        <source>Input material Name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="100"/>
        <source>Duplicate material</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="100"/>
        <source>%1 has already been registered.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgAna</name>
    <message>
        <location filename="../../analysis/ui/dlg_ana.cpp" line="41"/>
        <source>Analysis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_ana.cpp" line="42"/>
        <source>Parametric Sweep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_ana.cpp" line="43"/>
        <source>Output Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_ana.cpp" line="44"/>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_ana.cpp" line="45"/>
        <source>Netlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_ana.cpp" line="120"/>
        <location filename="../../analysis/ui/dlg_ana.cpp" line="159"/>
        <source>Velmora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_ana.cpp" line="152"/>
        <source>The netlist was modified directly.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_ana.cpp" line="153"/>
        <source>This modification is not synchronized with any analysis parameters and GUI.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_ana.cpp" line="156"/>
        <source>If you show the other page, this modification will be cleared.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_ana.cpp" line="158"/>
        <source>Is it OK?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgAnaClass</name>
    <message>
        <location filename="../../analysis/ui/forms/DlgAna.ui" line="4"/>
        <source>Analysis Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/DlgAna.ui" line="4"/>
        <source>Run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/DlgAna.ui" line="4"/>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/DlgAna.ui" line="4"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgAnaLogClass</name>
    <message>
        <location filename="../../analysis/ui/forms/DlgAnaLog.ui" line="6"/>
        <source>Running Analysis ....</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/DlgAnaLog.ui" line="10"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgAnchorProperty</name>
    <message>
        <location filename="../../properties/element_dialogs.cpp" line="38"/>
        <source>Parameters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgCSView</name>
    <message>
        <location filename="../../edit/dialogs/dlg_view_settings.cpp" line="97"/>
        <source>X-Y plane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../edit/dialogs/dlg_view_settings.cpp" line="98"/>
        <source>Y-Z plane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../edit/dialogs/dlg_view_settings.cpp" line="99"/>
        <source>X-Z plane</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgCapProperty</name>
    <message>
        <location filename="../../properties/element_dialogs.cpp" line="49"/>
        <source>Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/element_dialogs.cpp" line="50"/>
        <source>Display</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgCrystalOrientation</name>
    <message>
        <location filename="../../files/dialogs/dlg_crystal_orientation.cpp" line="81"/>
        <source>Invalid value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/dlg_crystal_orientation.cpp" line="92"/>
        <source>X axis must be perpendicular to Y axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/dlg_crystal_orientation.cpp" line="96"/>
        <source>Y axis must be perpendicular to Z axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/dlg_crystal_orientation.cpp" line="100"/>
        <source>Z axis must be perpendicular to X axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/dlg_crystal_orientation.cpp" line="109"/>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgEOptionsClass</name>
    <message>
        <location filename="../../edit/dialogs/dlg_info.cpp" line="31"/>
        <source>Edit Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../edit/dialogs/dlg_info.cpp" line="37"/>
        <source>Option</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgForceProperty</name>
    <message>
        <location filename="../../properties/mech_dialogs.cpp" line="78"/>
        <source>Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/mech_dialogs.cpp" line="79"/>
        <source>Direction</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgGapProperty</name>
    <message>
        <location filename="../../properties/plate_dialogs.cpp" line="150"/>
        <source>Parameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/plate_dialogs.cpp" line="151"/>
        <source>Electrode Surface Film</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgGndProperty</name>
    <message>
        <location filename="../../properties/element_dialogs.cpp" line="43"/>
        <source>Display</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgLBeamProperty</name>
    <message>
        <location filename="../../properties/plate_dialogs.cpp" line="211"/>
        <source>Layers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/plate_dialogs.cpp" line="212"/>
        <source>Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/plate_dialogs.cpp" line="213"/>
        <source>Damping</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgLayoutSettings</name>
    <message>
        <location filename="../../files/dialogs/dlg_layout_settings.cpp" line="52"/>
        <source>&amp;Add layer above</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/dlg_layout_settings.cpp" line="53"/>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/dlg_layout_settings.cpp" line="54"/>
        <source>&amp;Convert to anchor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/dlg_layout_settings.cpp" line="167"/>
        <source>Mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/dlg_layout_settings.cpp" line="167"/>
        <source>Material</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/dlg_layout_settings.cpp" line="167"/>
        <source>Thickness [um]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/dlg_layout_settings.cpp" line="167"/>
        <source>Height [um]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/dlg_layout_settings.cpp" line="203"/>
        <location filename="../../files/dialogs/dlg_layout_settings.cpp" line="244"/>
        <location filename="../../files/dialogs/dlg_layout_settings.cpp" line="256"/>
        <location filename="../../files/dialogs/dlg_layout_settings.cpp" line="266"/>
        <location filename="../../files/dialogs/dlg_layout_settings.cpp" line="272"/>
        <location filename="../../files/dialogs/dlg_layout_settings.cpp" line="280"/>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/dlg_layout_settings.cpp" line="203"/>
        <source>invalid value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/dlg_layout_settings.cpp" line="244"/>
        <source>Failed to delete the base layer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/dlg_layout_settings.cpp" line="257"/>
        <source>Since anchor layer exists, this layer cannot be converted to anchor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/dlg_layout_settings.cpp" line="267"/>
        <source>Since mask%1 has more than two layers, it cannot be converted to anchor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/dlg_layout_settings.cpp" line="273"/>
        <source>Since this layer is on other ones, it cannot be converted to anchor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/dlg_layout_settings.cpp" line="281"/>
        <source>Since other layers are on this one, it cannot be converted to anchor.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgMacromodelProperty</name>
    <message>
        <location filename="../../properties/plate_dialogs.cpp" line="105"/>
        <source>Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/plate_dialogs.cpp" line="106"/>
        <source>Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/plate_dialogs.cpp" line="107"/>
        <source>Detail</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgMaterialManager</name>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="531"/>
        <source>Material Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="533"/>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="535"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="537"/>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="552"/>
        <source>Solid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="553"/>
        <source>Gas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="571"/>
        <source>Invalid Parameters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgModelInfoClass</name>
    <message>
        <location filename="../../edit/dialogs/dlg_info.cpp" line="108"/>
        <source>Model Information</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgNewWiz</name>
    <message>
        <location filename="../../files/dialogs/dlg_new_wiz.cpp" line="59"/>
        <source>New Wizard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/dlg_new_wiz.cpp" line="79"/>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/dlg_new_wiz.cpp" line="80"/>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/dlg_new_wiz.cpp" line="82"/>
        <source>Load Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/dlg_new_wiz.cpp" line="84"/>
        <source>Load CAD data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/dlg_new_wiz.cpp" line="85"/>
        <source>Model Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/dlg_new_wiz.cpp" line="88"/>
        <source>CAD File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/dlg_new_wiz.cpp" line="91"/>
        <source>Layout File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/dlg_new_wiz.cpp" line="93"/>
        <source>Target Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/dlg_new_wiz.cpp" line="96"/>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/dlg_new_wiz.cpp" line="99"/>
        <source>Projection Direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/dlg_new_wiz.cpp" line="101"/>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/dlg_new_wiz.cpp" line="103"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/dlg_new_wiz.cpp" line="160"/>
        <location filename="../../files/dialogs/dlg_new_wiz.cpp" line="237"/>
        <source>Select a directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/dlg_new_wiz.cpp" line="228"/>
        <location filename="../../files/dialogs/dlg_new_wiz.cpp" line="237"/>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/dlg_new_wiz.cpp" line="228"/>
        <source>Select a directory which contains model files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/dlg_new_wiz.cpp" line="243"/>
        <source>Velmora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/dlg_new_wiz.cpp" line="244"/>
        <source>Model (%1) exists. Do you clear this model?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgPResistorProperty</name>
    <message>
        <location filename="../../properties/plate_dialogs.cpp" line="95"/>
        <source>Parameters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgParamTunerResult</name>
    <message>
        <location filename="../../analysis/ui/dlg_param_tuner_result.cpp" line="18"/>
        <source>Parameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_param_tuner_result.cpp" line="18"/>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgParamTunerResultClass</name>
    <message>
        <location filename="../../analysis/ui/forms/DlgParamTunerResult.ui" line="6"/>
        <source>Parameter Tuning Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/DlgParamTunerResult.ui" line="11"/>
        <source>Apply to Model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/DlgParamTunerResult.ui" line="12"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgParamTunerSetting</name>
    <message>
        <location filename="../../analysis/ui/dlg_param_tuner_setting.cpp" line="316"/>
        <source>Tuning Parameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_param_tuner_setting.cpp" line="317"/>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_param_tuner_setting.cpp" line="326"/>
        <location filename="../../analysis/ui/dlg_param_tuner_setting.cpp" line="331"/>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgParamTunerSettingClass</name>
    <message>
        <location filename="../../analysis/ui/forms/DlgParamTunerSetting.ui" line="4"/>
        <source>Parameter Tuning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/DlgParamTunerSetting.ui" line="4"/>
        <source>Execute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/DlgParamTunerSetting.ui" line="4"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgPressureProperty</name>
    <message>
        <location filename="../../properties/plate_dialogs.cpp" line="178"/>
        <source>Applied Surfaces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/plate_dialogs.cpp" line="179"/>
        <source>Parameters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgProbeClass</name>
    <message>
        <location filename="../../analysis/ui/forms/DlgProbe.ui" line="4"/>
        <source>Select the components</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/DlgProbe.ui" line="4"/>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/DlgProbe.ui" line="4"/>
        <source>Deselect All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/DlgProbe.ui" line="4"/>
        <source>Displacement:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/DlgProbe.ui" line="4"/>
        <source>X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/DlgProbe.ui" line="4"/>
        <source>Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/DlgProbe.ui" line="4"/>
        <source>Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/DlgProbe.ui" line="4"/>
        <source>Angular Displacement:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/DlgProbe.ui" line="4"/>
        <source>θx</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/DlgProbe.ui" line="4"/>
        <source>θy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/DlgProbe.ui" line="4"/>
        <source>θz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/DlgProbe.ui" line="4"/>
        <source>Velocity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/DlgProbe.ui" line="4"/>
        <source>Vx</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/DlgProbe.ui" line="4"/>
        <source>Vy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/DlgProbe.ui" line="4"/>
        <source>Vz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/DlgProbe.ui" line="4"/>
        <source>Angular Velocity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/DlgProbe.ui" line="4"/>
        <source>ωx</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/DlgProbe.ui" line="4"/>
        <source>ωy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/DlgProbe.ui" line="4"/>
        <source>ωz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/DlgProbe.ui" line="4"/>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/DlgProbe.ui" line="4"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgProperty</name>
    <message>
        <location filename="../../properties/dlg_property.cpp" line="98"/>
        <source>%1 (%2) Property</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/dlg_property.cpp" line="101"/>
        <source>%1s Property</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/dlg_property.cpp" line="110"/>
        <source>The element %1 is no longer in the model.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/dlg_property.cpp" line="135"/>
        <source>Invalid Parameters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgPropertyClass</name>
    <message>
        <location filename="../../properties/dlg_property.cpp" line="45"/>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/dlg_property.cpp" line="46"/>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/dlg_property.cpp" line="47"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/dlg_property.cpp" line="48"/>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgRectEPlateProperty</name>
    <message>
        <location filename="../../properties/mech_dialogs.cpp" line="55"/>
        <source>Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/mech_dialogs.cpp" line="56"/>
        <source>Damping</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgResProperty</name>
    <message>
        <location filename="../../properties/element_dialogs.cpp" line="56"/>
        <source>Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/element_dialogs.cpp" line="57"/>
        <source>Display</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgSelectElem</name>
    <message>
        <location filename="../../edit/dialogs/dlg_select.cpp" line="45"/>
        <source>Select Target Whose Property Is Displayed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../edit/dialogs/dlg_select.cpp" line="59"/>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgSelectGraphData</name>
    <message>
        <location filename="../../analysis/ui/dlg_select_graph_data.cpp" line="39"/>
        <source>Please select sweep values which you want to graph.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_select_graph_data.cpp" line="49"/>
        <source>Please select items which you want to graph.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_select_graph_data.cpp" line="166"/>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_select_graph_data.cpp" line="167"/>
        <source>It may take much time to graph all items.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_select_graph_data.cpp" line="168"/>
        <source>Do you really select all items?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgSelectGraphDataClass</name>
    <message>
        <location filename="../../analysis/ui/forms/DlgSelectGraphData.ui" line="7"/>
        <source>Select Graph Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/DlgSelectGraphData.ui" line="10"/>
        <source>Please select items which you want to graph.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/DlgSelectGraphData.ui" line="13"/>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/DlgSelectGraphData.ui" line="14"/>
        <source>Deselect All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/DlgSelectGraphData.ui" line="18"/>
        <source>Format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/DlgSelectGraphData.ui" line="19"/>
        <source>Magnitude/Phase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/DlgSelectGraphData.ui" line="20"/>
        <source>Real/Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/DlgSelectGraphData.ui" line="25"/>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/DlgSelectGraphData.ui" line="26"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgSelectNode</name>
    <message>
        <location filename="../../edit/dialogs/dlg_select.cpp" line="104"/>
        <source>Select %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../edit/dialogs/dlg_select.cpp" line="114"/>
        <source>Terminal%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgSubcircuitProperty</name>
    <message>
        <location filename="../../properties/plate_dialogs.cpp" line="129"/>
        <source>Content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/plate_dialogs.cpp" line="130"/>
        <source>Display</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgVsrcProperty</name>
    <message>
        <location filename="../../properties/mech_dialogs.cpp" line="138"/>
        <source>Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/mech_dialogs.cpp" line="139"/>
        <source>Display</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DoubleValidator</name>
    <message>
        <location filename="../../properties/validators.cpp" line="60"/>
        <source>Invalid value.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EPlate</name>
    <message>
        <location filename="../../elements/eplate.cpp" line="17"/>
        <source>x coordinate of center point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/eplate.cpp" line="19"/>
        <source>y coordinate of center point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/eplate.cpp" line="21"/>
        <source>z coordinate of center point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/eplate.cpp" line="22"/>
        <source>length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/eplate.cpp" line="23"/>
        <source>width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/eplate.cpp" line="24"/>
        <source>thickness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/eplate.cpp" line="26"/>
        <source>rotation angle along x axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/eplate.cpp" line="28"/>
        <source>rotation angle along y axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/eplate.cpp" line="30"/>
        <source>rotation angle along z axis</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditServices</name>
    <message>
        <location filename="../shell_services.cpp" line="110"/>
        <source>The copy dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../shell_services.cpp" line="113"/>
        <source>The divide dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../shell_services.cpp" line="116"/>
        <source>The rotation dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../shell_services.cpp" line="119"/>
        <source>The edit options dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../shell_services.cpp" line="122"/>
        <source>The grid dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../shell_services.cpp" line="126"/>
        <source>The scale dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../shell_services.cpp" line="130"/>
        <source>The cross-section dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../shell_services.cpp" line="133"/>
        <source>The model information dialog</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ElemManager</name>
    <message>
        <location filename="../../model/elem_manager_check.cpp" line="76"/>
        <source>Pressure Sorce (%1) is isolated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/elem_manager_check.cpp" line="86"/>
        <source>There is no fixed end.
Add an anchor to this model.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/elem_manager_check.cpp" line="165"/>
        <source>failed to check the topology of this model.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/elem_manager_check.cpp" line="196"/>
        <source>Failed to check the topology of this model.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/elem_manager_check.cpp" line="223"/>
        <source>The mechanical node shown below has</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/elem_manager_check.cpp" line="224"/>
        <source>The %1 mechanical nodes shown below have</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/elem_manager_check.cpp" line="225"/>
        <source> no path to an anchor.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/elem_manager_check.cpp" line="226"/>
        <source>Mechanical Nodes: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/elem_manager_check.cpp" line="230"/>
        <source>The electrical node shown below has</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/elem_manager_check.cpp" line="231"/>
        <source>The %1 electrical nodes shown below have</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/elem_manager_check.cpp" line="232"/>
        <source> no path to an ground or a terminal of a subcircuit.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/elem_manager_check.cpp" line="233"/>
        <source>Electrical Nodes: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/elem_manager_check.cpp" line="235"/>
        <source>Do you simulate this model?

</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ElemType</name>
    <message>
        <location filename="../../model/elem_types.cpp" line="16"/>
        <source>Arbitary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/elem_types.cpp" line="17"/>
        <source>Anchor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/elem_types.cpp" line="18"/>
        <source>Straight Beam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/elem_types.cpp" line="19"/>
        <source>Rectangular Rigid Plate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/elem_types.cpp" line="20"/>
        <source>Rectangular Elastic Plate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/elem_types.cpp" line="21"/>
        <source>Electrostatic Gap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/elem_types.cpp" line="22"/>
        <source>Force Load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/elem_types.cpp" line="23"/>
        <source>Comb</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/elem_types.cpp" line="24"/>
        <source>Pressure Load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/elem_types.cpp" line="25"/>
        <source>Laminated Beam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/elem_types.cpp" line="26"/>
        <source>Macromodel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/elem_types.cpp" line="27"/>
        <source>Circular Rigid Plate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/elem_types.cpp" line="28"/>
        <source>Rectangular Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/elem_types.cpp" line="29"/>
        <source>Circular Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/elem_types.cpp" line="30"/>
        <source>Acceleration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/elem_types.cpp" line="31"/>
        <source>Piezoresistor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/elem_types.cpp" line="32"/>
        <source>Subcircuit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/elem_types.cpp" line="33"/>
        <source>Ground</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/elem_types.cpp" line="34"/>
        <source>Capacitor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/elem_types.cpp" line="35"/>
        <source>Resistor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/elem_types.cpp" line="36"/>
        <source>Voltage Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/elem_types.cpp" line="37"/>
        <source>Wire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/elem_types.cpp" line="38"/>
        <source>Element Group</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GRIDTYPE</name>
    <message>
        <location filename="../../model/enum_names.cpp" line="23"/>
        <source>Points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/enum_names.cpp" line="24"/>
        <source>Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/enum_names.cpp" line="25"/>
        <source>Points and Lines</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GVarManager</name>
    <message>
        <location filename="../../model/gvar_manager.cpp" line="178"/>
        <source>The name of the variable is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/gvar_manager.cpp" line="182"/>
        <source>The value of the variable is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/gvar_manager.cpp" line="186"/>
        <source> has already registered.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/gvar_manager.cpp" line="192"/>
        <source>The value is invalid.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GVarTableWidget</name>
    <message>
        <location filename="../docks.cpp" line="274"/>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../docks.cpp" line="274"/>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../docks.cpp" line="280"/>
        <source>&amp;Add Global Parameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../docks.cpp" line="281"/>
        <source>&amp;Delete Global Parameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../docks.cpp" line="364"/>
        <location filename="../docks.cpp" line="375"/>
        <location filename="../docks.cpp" line="385"/>
        <location filename="../docks.cpp" line="391"/>
        <source>error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../docks.cpp" line="376"/>
        <source>%1 exists. You cannot change the variable name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../docks.cpp" line="385"/>
        <source>Please input the variable name firstly.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../docks.cpp" line="391"/>
        <source>invalid value.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IntValidator</name>
    <message>
        <location filename="../../properties/validators.cpp" line="87"/>
        <source>Invalid value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/validators.cpp" line="91"/>
        <source>Please input integer.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LBeam</name>
    <message>
        <location filename="../../elements/lbeam.cpp" line="22"/>
        <source>x coordinate of starting point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/lbeam.cpp" line="23"/>
        <source>y coordinate of starting point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/lbeam.cpp" line="24"/>
        <source>z coordinate of starting point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/lbeam.cpp" line="25"/>
        <source>x coordinate of terminal point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/lbeam.cpp" line="26"/>
        <source>y coordinate of terminal point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/lbeam.cpp" line="27"/>
        <source>z coordinate of terminal point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/lbeam.cpp" line="28"/>
        <source>length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/lbeam.cpp" line="30"/>
        <source>rotation around the long axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/lbeam.cpp" line="31"/>
        <source>torsion constant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/lbeam.cpp" line="36"/>
        <source>width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/lbeam.cpp" line="37"/>
        <source>thickness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/lbeam.cpp" line="38"/>
        <source>angle of sidewall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/lbeam.cpp" line="40"/>
        <source>poling direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/lbeam.cpp" line="46"/>
        <source>moment of inertia of area around Y axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/lbeam.cpp" line="48"/>
        <source>moment of inertia of area around Z axis</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LayerTableWidget</name>
    <message>
        <location filename="../layer_table.cpp" line="30"/>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../layer_table.cpp" line="30"/>
        <source>Material</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../layer_table.cpp" line="30"/>
        <source>Thickness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../layer_table.cpp" line="34"/>
        <source>&amp;Add Layer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../layer_table.cpp" line="35"/>
        <source>&amp;Delete Layer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../layer_table.cpp" line="186"/>
        <location filename="../layer_table.cpp" line="202"/>
        <location filename="../layer_table.cpp" line="210"/>
        <location filename="../layer_table.cpp" line="219"/>
        <source>error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../layer_table.cpp" line="186"/>
        <source>Failed to add material (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../layer_table.cpp" line="203"/>
        <source>%1 exists. You cannot change the variable name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../layer_table.cpp" line="210"/>
        <location filename="../layer_table.cpp" line="219"/>
        <source>Please input the layer name firstly</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Material</name>
    <message>
        <location filename="../../files/material.cpp" line="24"/>
        <source>Solid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/material.cpp" line="26"/>
        <source>Liquid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/material.cpp" line="28"/>
        <source>Gas</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MaterialDataReader</name>
    <message>
        <location filename="../../files/material_data_file.cpp" line="251"/>
        <location filename="../../files/material_data_file.cpp" line="262"/>
        <source>failed to open a material database file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MaterialSaxHandler</name>
    <message>
        <location filename="../../files/material_data_file.cpp" line="130"/>
        <source>no Material tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/material_data_file.cpp" line="140"/>
        <source>%1: invalid value</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ModelFrame</name>
    <message>
        <location filename="../model_frame.cpp" line="80"/>
        <source>2D Structure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame.cpp" line="81"/>
        <source>Electronic Circuit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame.cpp" line="82"/>
        <source>Load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame.cpp" line="83"/>
        <source>Change Display Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame.cpp" line="192"/>
        <source> [Structure Edit Mode]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame.cpp" line="365"/>
        <source>Orlanthe (Velmora)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame.cpp" line="369"/>
        <source>Copyright (C) %1 the Velmora developers. All rights reserved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame.cpp" line="371"/>
        <source>Version Infomation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_analysis.cpp" line="70"/>
        <location filename="../model_frame_analysis.cpp" line="77"/>
        <location filename="../model_frame_analysis.cpp" line="97"/>
        <location filename="../model_frame_analysis.cpp" line="109"/>
        <location filename="../model_frame_analysis.cpp" line="140"/>
        <location filename="../model_frame_analysis.cpp" line="145"/>
        <location filename="../model_frame_analysis.cpp" line="172"/>
        <location filename="../model_frame_analysis.cpp" line="180"/>
        <location filename="../model_frame_edit.cpp" line="66"/>
        <location filename="../model_frame_edit.cpp" line="74"/>
        <location filename="../model_frame_edit.cpp" line="84"/>
        <location filename="../model_frame_edit.cpp" line="88"/>
        <location filename="../model_frame_edit.cpp" line="95"/>
        <location filename="../model_frame_edit.cpp" line="101"/>
        <location filename="../model_frame_edit.cpp" line="418"/>
        <location filename="../model_frame_edit.cpp" line="430"/>
        <location filename="../model_frame_files.cpp" line="45"/>
        <source>Velmora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_analysis.cpp" line="87"/>
        <source>Invalid values of element parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_analysis.cpp" line="98"/>
        <source>Failed to output the nelist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_analysis.cpp" line="99"/>
        <source>Please check write permission for %1 or disk space.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_analysis.cpp" line="109"/>
        <source>Failed to execute analysis engine.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_analysis.cpp" line="141"/>
        <source>A error occurred during analysis.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_analysis.cpp" line="142"/>
        <source>Do you check the analysis log ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_analysis.cpp" line="145"/>
        <source>Display the graph ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_analysis.cpp" line="173"/>
        <location filename="../model_frame_analysis.cpp" line="180"/>
        <source>Failed to display graph.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_analysis.cpp" line="174"/>
        <source>The graph program (%1) cannot be started; the graph data are in %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_analysis.cpp" line="187"/>
        <location filename="../model_frame_analysis.cpp" line="197"/>
        <source>Parameter Tuning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_analysis.cpp" line="188"/>
        <source>No global parameter is defined.
Failed to execute.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_edit.cpp" line="66"/>
        <location filename="../model_frame_edit.cpp" line="74"/>
        <location filename="../model_frame_edit.cpp" line="88"/>
        <source>No selected elements.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_edit.cpp" line="84"/>
        <source>You can select only one element to divide.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_edit.cpp" line="95"/>
        <source>This element cannot be divided.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_edit.cpp" line="102"/>
        <source>The element which is next to Gap elements cannot be divided.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_edit.cpp" line="323"/>
        <source>Select a mechanical node</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_edit.cpp" line="418"/>
        <location filename="../model_frame_edit.cpp" line="430"/>
        <source>Too small grid size. Grid cannot be displayed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_files.cpp" line="46"/>
        <source>The document has been modified.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_files.cpp" line="46"/>
        <source>Do you want to save your changes?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_files.cpp" line="89"/>
        <source>Velmora model file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_files.cpp" line="90"/>
        <source>Layout file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_files.cpp" line="91"/>
        <location filename="../model_frame_files.cpp" line="217"/>
        <source>LASI single cell file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_files.cpp" line="92"/>
        <source>Orlanthe SSL file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_files.cpp" line="93"/>
        <source>Open a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_files.cpp" line="115"/>
        <location filename="../model_frame_files.cpp" line="312"/>
        <location filename="../model_frame_files.cpp" line="315"/>
        <source>Load Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_files.cpp" line="116"/>
        <source>Failed to load the file (%1)
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_files.cpp" line="137"/>
        <source>File Save Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_files.cpp" line="137"/>
        <source>Failed to save the file (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_files.cpp" line="142"/>
        <location filename="../model_frame_files.cpp" line="238"/>
        <location filename="../model_frame_files.cpp" line="248"/>
        <source>Save Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_files.cpp" line="143"/>
        <location filename="../model_frame_files.cpp" line="239"/>
        <source>Failed to save the mechanical subcircuit (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_files.cpp" line="159"/>
        <location filename="../model_frame_files.cpp" line="206"/>
        <location filename="../model_frame_files.cpp" line="253"/>
        <source>save as </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_files.cpp" line="178"/>
        <source>Save Model File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_files.cpp" line="179"/>
        <source>model files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_files.cpp" line="181"/>
        <source>Save Mechanical Subcircuit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_files.cpp" line="182"/>
        <source>mechanical subcircuits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_files.cpp" line="185"/>
        <source>Save Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_files.cpp" line="186"/>
        <source>layout files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_files.cpp" line="216"/>
        <source>layout file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_files.cpp" line="218"/>
        <source>MEMS structural subcircuit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_files.cpp" line="220"/>
        <source>Export a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_files.cpp" line="244"/>
        <location filename="../model_frame_files.cpp" line="319"/>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_files.cpp" line="244"/>
        <source>Failed to convert to a layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_files.cpp" line="248"/>
        <source>Failed to save the layout (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_files.cpp" line="313"/>
        <source>Failed to load the layout file (%1)
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_files.cpp" line="316"/>
        <source>no valid figure in the layout file (%1)
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_files.cpp" line="320"/>
        <source>Failed to convert the layout to a model (%1)
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../view_canvas.cpp" line="82"/>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ModelFrameClass</name>
    <message>
        <location filename="../model_frame_ui.cpp" line="250"/>
        <source>Velmora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_ui.cpp" line="305"/>
        <source>Rotate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_ui.cpp" line="306"/>
        <source>Cross section setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_ui.cpp" line="307"/>
        <source>Crystal orientation Of each coordinate axis </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_ui.cpp" line="308"/>
        <source>Move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_ui.cpp" line="309"/>
        <source>Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_ui.cpp" line="310"/>
        <source>Switch Grid Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_ui.cpp" line="311"/>
        <source>Switch Grid View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_ui.cpp" line="312"/>
        <location filename="../model_frame_ui.cpp" line="321"/>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_ui.cpp" line="313"/>
        <location filename="../model_frame_ui.cpp" line="322"/>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_ui.cpp" line="314"/>
        <source>Rotate in plane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_ui.cpp" line="315"/>
        <location filename="../model_frame_ui.cpp" line="323"/>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_ui.cpp" line="316"/>
        <source>Grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_ui.cpp" line="317"/>
        <source>Cross-section</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_ui.cpp" line="318"/>
        <source>Analysis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_ui.cpp" line="319"/>
        <source>Tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_ui.cpp" line="320"/>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_ui.cpp" line="324"/>
        <source>Analyze</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_ui.cpp" line="325"/>
        <source>toolBar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_ui.cpp" line="326"/>
        <source>Component Library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_ui.cpp" line="327"/>
        <source>Global Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_ui.cpp" line="328"/>
        <source>Layers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../model_frame_ui.cpp" line="329"/>
        <source>Load</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ModelTreeWidget</name>
    <message>
        <location filename="../docks.cpp" line="199"/>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../docks.cpp" line="201"/>
        <source>Property</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../docks.cpp" line="202"/>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MouseAct</name>
    <message>
        <location filename="../canvas_view.cpp" line="20"/>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../canvas_view.cpp" line="21"/>
        <source>Move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../canvas_view.cpp" line="22"/>
        <source>Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../canvas_view.cpp" line="23"/>
        <source>Rotate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../canvas_view.cpp" line="24"/>
        <source>Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../canvas_view.cpp" line="25"/>
        <source>Part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../canvas_view.cpp" line="26"/>
        <source>Probe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../view/mouse_act.cpp" line="113"/>
        <source>Property</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../view/mouse_act.cpp" line="113"/>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../view/mouse_act.cpp" line="113"/>
        <source>Piezoresistor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../view/mouse_act.cpp" line="114"/>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../view/mouse_act.cpp" line="114"/>
        <source>Auto Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../view/mouse_act.cpp" line="114"/>
        <source>Repaint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../view/mouse_mode_label.cpp" line="6"/>
        <source>SELECT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../view/mouse_mode_label.cpp" line="7"/>
        <source>SLIDE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../view/mouse_mode_label.cpp" line="8"/>
        <source>ZOOM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../view/mouse_mode_label.cpp" line="9"/>
        <source>ROTATE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../view/mouse_mode_label.cpp" line="10"/>
        <source>CENTER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../view/mouse_mode_label.cpp" line="11"/>
        <source>PART</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../view/mouse_mode_label.cpp" line="12"/>
        <source>PROBE</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MouseActModelGap</name>
    <message>
        <location filename="../../view/mouse_act_gap_wire.cpp" line="133"/>
        <source>Please select the next electrode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../view/mouse_act_gap_wire.cpp" line="137"/>
        <source>Please select %1 as the second electrode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../view/mouse_act_gap_wire.cpp" line="171"/>
        <source>The selected pair of beams is not parallel or has no overlapping region.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../view/mouse_act_gap_wire.cpp" line="172"/>
        <source>Again, please select two beams.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../view/mouse_act_gap_wire.cpp" line="176"/>
        <source>Please select the first electrode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../view/mouse_act_gap_wire.cpp" line="206"/>
        <source>Few elements are selected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../view/mouse_act_gap_wire.cpp" line="384"/>
        <source>Already wired.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MouseActModelPressure</name>
    <message>
        <location filename="../../view/mouse_act_model.cpp" line="220"/>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../view/mouse_act_model.cpp" line="220"/>
        <source>Deselect All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MouseActModelWire</name>
    <message>
        <location filename="../../view/mouse_act_gap_wire.cpp" line="347"/>
        <source>Terminal</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MouseActProbe</name>
    <message>
        <location filename="../../view/mouse_act_probe.cpp" line="156"/>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../view/mouse_act_probe.cpp" line="156"/>
        <source>Deselect All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MouseActSelect</name>
    <message>
        <location filename="../../view/mouse_act_select.cpp" line="454"/>
        <source>Gap area is invalid. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../view/mouse_act_select.cpp" line="454"/>
        <source>Do you remove the gap element?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../view/mouse_act_select.cpp" line="455"/>
        <source>(If you select &quot;No&quot;, the gap element is put back in place)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PResistor</name>
    <message>
        <location filename="../../elements/presistor.cpp" line="13"/>
        <source>thickness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/presistor.cpp" line="14"/>
        <source>width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/presistor.cpp" line="15"/>
        <source>length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/presistor.cpp" line="17"/>
        <source>X coordinate of plus terminal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/presistor.cpp" line="19"/>
        <source>Y coordinate of plus terminal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/presistor.cpp" line="20"/>
        <source>angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/presistor.cpp" line="25"/>
        <source>resistance value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/presistor.cpp" line="26"/>
        <source>voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/presistor.cpp" line="28"/>
        <source>longitudinal piezoresistive coefficent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/presistor.cpp" line="30"/>
        <source>transverse piezoresistive coefficent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/presistor.cpp" line="31"/>
        <source>Resistivity</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Plate</name>
    <message>
        <location filename="../../elements/comb.cpp" line="379"/>
        <source>%1: %2: please enter a non-negative value.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="383"/>
        <source>%1: %2: please enter a value which is over zero.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/comb.cpp" line="388"/>
        <source>%1: %2: please enter a positive value.
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../../view/view_host.cpp" line="20"/>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QtTreePropertyBrowser</name>
    <message>
        <location filename="../../properties/browser/qt_tree_property_browser.cpp" line="14"/>
        <source>Property</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/browser/qt_tree_property_browser.cpp" line="14"/>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RAW_DATA_TYPE</name>
    <message>
        <location filename="../../model/enum_names.cpp" line="34"/>
        <source>Displacement X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/enum_names.cpp" line="35"/>
        <source>Displacement Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/enum_names.cpp" line="36"/>
        <source>Displacement Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/enum_names.cpp" line="37"/>
        <source>Angular displacement X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/enum_names.cpp" line="38"/>
        <source>Angular displacement Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/enum_names.cpp" line="39"/>
        <source>Angular displacement Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/enum_names.cpp" line="40"/>
        <source>Velocity X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/enum_names.cpp" line="41"/>
        <source>Velocity Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/enum_names.cpp" line="42"/>
        <source>Velocity Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/enum_names.cpp" line="43"/>
        <source>Angular velocity X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/enum_names.cpp" line="44"/>
        <source>Angular velocity Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/enum_names.cpp" line="45"/>
        <source>Angular velocity Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/enum_names.cpp" line="46"/>
        <source>Voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/enum_names.cpp" line="47"/>
        <source>Current</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RPlate</name>
    <message>
        <location filename="../../elements/rplate.cpp" line="21"/>
        <source>mass</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RPlateGap</name>
    <message>
        <location filename="../../elements/rplate_gap.cpp" line="14"/>
        <source>initial gap between electrodes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rplate_gap.cpp" line="16"/>
        <source>initial shift in x direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rplate_gap.cpp" line="18"/>
        <source>initial shift in y direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rplate_gap.cpp" line="20"/>
        <source>thickness of layer on 1st electrode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rplate_gap.cpp" line="22"/>
        <source>thickness of layer on 2nd electrode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rplate_gap.cpp" line="27"/>
        <source>overlap in x direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rplate_gap.cpp" line="28"/>
        <source>overlap in y direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rplate_gap.cpp" line="29"/>
        <source>capacitance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rplate_gap.cpp" line="30"/>
        <source>voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rplate_gap.cpp" line="32"/>
        <source>electrostatic force acting on 1st electrode in x direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rplate_gap.cpp" line="34"/>
        <source>electrostatic force acting on 1st electrode in y direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rplate_gap.cpp" line="36"/>
        <source>electrostatic force acting on 1st electrode in z direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rplate_gap.cpp" line="38"/>
        <source>electrostatic moment acting on 1st electrode along x axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rplate_gap.cpp" line="40"/>
        <source>electrostatic moment acting on 1st electrode along y axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rplate_gap.cpp" line="42"/>
        <source>electrostatic moment acting on 1st electrode along z axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rplate_gap.cpp" line="44"/>
        <source>electrostatic force acting on 2nd electrode in x direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rplate_gap.cpp" line="46"/>
        <source>electrostatic force acting on 2nd electrode in y direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rplate_gap.cpp" line="48"/>
        <source>electrostatic force acting on 2nd electrode in z direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rplate_gap.cpp" line="50"/>
        <source>electrostatic moment acting on 2nd electrode along x axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rplate_gap.cpp" line="52"/>
        <source>electrostatic moment acting on 2nd electrode along y axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rplate_gap.cpp" line="54"/>
        <source>electrostatic moment acting on 2nd electrode along z axis</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RectFrame</name>
    <message>
        <location filename="../../elements/rect_frame.cpp" line="12"/>
        <source>x coordinate of center point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rect_frame.cpp" line="14"/>
        <source>y coordinate of center point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rect_frame.cpp" line="16"/>
        <source>z coordinate of center point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rect_frame.cpp" line="17"/>
        <source>outer length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rect_frame.cpp" line="18"/>
        <source>outer width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rect_frame.cpp" line="19"/>
        <source>thickness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rect_frame.cpp" line="20"/>
        <source>inner length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rect_frame.cpp" line="21"/>
        <source>inner width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rect_frame.cpp" line="23"/>
        <source>rotation angle along x axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rect_frame.cpp" line="25"/>
        <source>rotation angle along y axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rect_frame.cpp" line="27"/>
        <source>rotation angle along z axis</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RectRPlate</name>
    <message>
        <location filename="../../elements/rect_rplate.cpp" line="13"/>
        <source>x coordinate of center point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rect_rplate.cpp" line="15"/>
        <source>y coordinate of center point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rect_rplate.cpp" line="17"/>
        <source>z coordinate of center point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rect_rplate.cpp" line="18"/>
        <source>length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rect_rplate.cpp" line="19"/>
        <source>width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rect_rplate.cpp" line="20"/>
        <source>thickness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rect_rplate.cpp" line="22"/>
        <source>rotation angle along x axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rect_rplate.cpp" line="24"/>
        <source>rotation angle along y axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rect_rplate.cpp" line="26"/>
        <source>rotation angle along z axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rect_rplate.cpp" line="28"/>
        <source>number of etching holes in x direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rect_rplate.cpp" line="30"/>
        <source>number of etching holes in y direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rect_rplate.cpp" line="32"/>
        <source>size of etching holes in x direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rect_rplate.cpp" line="34"/>
        <source>size of etching holes in y direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rect_rplate.cpp" line="36"/>
        <source>offset of etching holes in x direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/rect_rplate.cpp" line="38"/>
        <source>offset of etching holes in y direction</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Res</name>
    <message>
        <location filename="../../elements/circuit_elements.cpp" line="19"/>
        <source>resistance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/circuit_elements.cpp" line="22"/>
        <source>current</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/circuit_elements.cpp" line="23"/>
        <source>power</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SW_TYPE</name>
    <message>
        <location filename="../../model/enum_names.cpp" line="9"/>
        <source>Decade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/enum_names.cpp" line="10"/>
        <source>Octave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/enum_names.cpp" line="11"/>
        <source>Linear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../model/enum_names.cpp" line="12"/>
        <source>List</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Solid</name>
    <message>
        <location filename="../../files/material.cpp" line="54"/>
        <source>isotropic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/material.cpp" line="56"/>
        <source>cubic anisotropic</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Source</name>
    <message>
        <location filename="../../elements/source.cpp" line="11"/>
        <source>DC value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/source.cpp" line="14"/>
        <location filename="../../elements/source.cpp" line="19"/>
        <location filename="../../elements/source.cpp" line="38"/>
        <source>offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/source.cpp" line="15"/>
        <location filename="../../elements/source.cpp" line="20"/>
        <location filename="../../elements/source.cpp" line="39"/>
        <source>amplitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/source.cpp" line="16"/>
        <source>phase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/source.cpp" line="21"/>
        <source>frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/source.cpp" line="22"/>
        <location filename="../../elements/source.cpp" line="28"/>
        <source>delay time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/source.cpp" line="23"/>
        <source>damping factor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/source.cpp" line="26"/>
        <location filename="../../elements/source.cpp" line="45"/>
        <source>initial value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/source.cpp" line="27"/>
        <location filename="../../elements/source.cpp" line="46"/>
        <source>pulsed value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/source.cpp" line="29"/>
        <source>rise time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/source.cpp" line="30"/>
        <source>fall time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/source.cpp" line="31"/>
        <source>pulse width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/source.cpp" line="32"/>
        <source>period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/source.cpp" line="35"/>
        <source>time1 value1 time2 value2...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/source.cpp" line="40"/>
        <source>carrier frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/source.cpp" line="41"/>
        <source>modulation index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/source.cpp" line="42"/>
        <source>signal frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/source.cpp" line="47"/>
        <source>rise delay time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/source.cpp" line="48"/>
        <source>rise time constant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/source.cpp" line="49"/>
        <source>fall delay time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/source.cpp" line="50"/>
        <source>fall time constant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/source.cpp" line="53"/>
        <source>expression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/source.cpp" line="66"/>
        <source>DC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/source.cpp" line="67"/>
        <source>AC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/source.cpp" line="68"/>
        <source>Sinusoidal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/source.cpp" line="69"/>
        <source>Pulse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/source.cpp" line="70"/>
        <source>Piece-Wise Linear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/source.cpp" line="71"/>
        <source>Single-Frequency FM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/source.cpp" line="72"/>
        <source>Exponential</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/source.cpp" line="73"/>
        <source>Equation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabAnaOptions</name>
    <message>
        <location filename="../../analysis/ui/tab_ana_options.cpp" line="41"/>
        <source>Relative tolerance (RELTOL)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/tab_ana_options.cpp" line="42"/>
        <source>Absolute torelance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/tab_ana_options.cpp" line="43"/>
        <source>Voltage (VNTOL)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/tab_ana_options.cpp" line="44"/>
        <source>Current (ABSTOL)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/tab_ana_options.cpp" line="45"/>
        <source>Translational displacement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/tab_ana_options.cpp" line="46"/>
        <source>Angular displacement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/tab_ana_options.cpp" line="47"/>
        <source>Translational velocity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/tab_ana_options.cpp" line="48"/>
        <source>Angular velocity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/tab_ana_options.cpp" line="49"/>
        <source>Maximum number of iterations in each step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/tab_ana_options.cpp" line="50"/>
        <source>Initial step (ITL1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/tab_ana_options.cpp" line="51"/>
        <source>DC analysis (ITL2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/tab_ana_options.cpp" line="52"/>
        <source>Transient analysis (ITL4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/tab_ana_options.cpp" line="54"/>
        <source>Numerical integration method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/tab_ana_options.cpp" line="80"/>
        <source>Gear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/tab_ana_options.cpp" line="80"/>
        <source>Trapezoidal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/tab_ana_options.cpp" line="100"/>
        <source>Input a value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/tab_ana_options.cpp" line="103"/>
        <source>Invalid value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/tab_ana_options.cpp" line="112"/>
        <source>Invalid value.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabAnaOptionsClass</name>
    <message>
        <location filename="../../analysis/ui/forms/TabAnaOptions.ui" line="4"/>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabAnaOptions.ui" line="4"/>
        <source>Reset to Default Values</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabAnalysis</name>
    <message>
        <location filename="../../analysis/ui/tab_analysis.cpp" line="237"/>
        <source>Please select a source name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/tab_analysis.cpp" line="242"/>
        <source>%1 does not exists. Please select a source name again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabAnalysisClass</name>
    <message>
        <location filename="../../analysis/ui/forms/TabAnalysis.ui" line="4"/>
        <source>Source name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabAnalysis.ui" line="4"/>
        <source>Start value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabAnalysis.ui" line="4"/>
        <source>End value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabAnalysis.ui" line="4"/>
        <source>Increment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabAnalysis.ui" line="4"/>
        <source>Sweep type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabAnalysis.ui" line="4"/>
        <source>Number of points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabAnalysis.ui" line="4"/>
        <source>Start frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabAnalysis.ui" line="4"/>
        <source>End frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabAnalysis.ui" line="4"/>
        <source>Stop time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabAnalysis.ui" line="4"/>
        <source>Time to start saving data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabAnalysis.ui" line="4"/>
        <source>Maximum timestep (arbtirary)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabAnalysis.ui" line="4"/>
        <source>Timestep for outputting data</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabBeamProperty</name>
    <message>
        <location filename="../../properties/tab_beam_property.cpp" line="20"/>
        <source>Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_beam_property.cpp" line="20"/>
        <source>Thickness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_beam_property.cpp" line="22"/>
        <source>Left sidewall angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_beam_property.cpp" line="22"/>
        <source>Right sidewall angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_beam_property.cpp" line="24"/>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_beam_property.cpp" line="25"/>
        <source>Torsional constant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_beam_property.cpp" line="26"/>
        <source>Rotation about long axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_beam_property.cpp" line="31"/>
        <source>Starting Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_beam_property.cpp" line="32"/>
        <source>Terminal Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_beam_property.cpp" line="33"/>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_beam_property.cpp" line="34"/>
        <source>Taper</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_beam_property.cpp" line="75"/>
        <source>Linear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_beam_property.cpp" line="75"/>
        <source>Nonlinear</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabCapProperty</name>
    <message>
        <location filename="../../properties/tab_simple_pages.cpp" line="112"/>
        <source>Capacitance [F]</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabCombProperty</name>
    <message>
        <location filename="../../properties/tab_shaped_pages.cpp" line="98"/>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_shaped_pages.cpp" line="99"/>
        <source>On</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabDamping</name>
    <message>
        <location filename="../../properties/tab_damping.cpp" line="60"/>
        <source>Ambient Fluid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_damping.cpp" line="61"/>
        <source>Fluid Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_damping.cpp" line="62"/>
        <source>Pressure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_damping.cpp" line="65"/>
        <source>Airgap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_damping.cpp" line="66"/>
        <source>Mechanical Resistance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_damping.cpp" line="67"/>
        <source>Spring Coefficients</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabDampingClass</name>
    <message>
        <location filename="../../properties/tab_damping.cpp" line="34"/>
        <source>Damping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_damping.cpp" line="38"/>
        <source>Applying a damping model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_damping.cpp" line="40"/>
        <source>Specifying damping coefficients</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabDirection</name>
    <message>
        <location filename="../../properties/tab_source_property.cpp" line="260"/>
        <source>Invalid value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_source_property.cpp" line="268"/>
        <source>All the components are zero</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabDisplayProperty</name>
    <message>
        <location filename="../../properties/tab_simple_pages.cpp" line="34"/>
        <source>Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_simple_pages.cpp" line="35"/>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_simple_pages.cpp" line="36"/>
        <source>Rotation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabGapProperty</name>
    <message>
        <location filename="../../properties/tab_gap_pages.cpp" line="49"/>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_gap_pages.cpp" line="50"/>
        <source>Relative permittivity between electrodes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_gap_pages.cpp" line="51"/>
        <source>Variable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_gap_pages.cpp" line="52"/>
        <source>Capacitance Formula</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_gap_pages.cpp" line="101"/>
        <source>X (length direction)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_gap_pages.cpp" line="117"/>
        <source>Input a formula.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabGas</name>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="483"/>
        <source>Viscosity [Pa*s]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="484"/>
        <source>Mean free path at 1 atm [m]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="485"/>
        <source>Density at 1 atm [kg/m^3]</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabMacromodelProperty</name>
    <message>
        <location filename="../../properties/tab_text_pages.cpp" line="194"/>
        <source>Open Macromodel File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_text_pages.cpp" line="196"/>
        <source>Macromodel (*.mmacro)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_text_pages.cpp" line="201"/>
        <source>Load Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_text_pages.cpp" line="209"/>
        <source>failed to open %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_text_pages.cpp" line="228"/>
        <source>This file does not have MMACRO format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_text_pages.cpp" line="252"/>
        <source>failed to load %1 completely.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabMaterial</name>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="113"/>
        <source>&amp;Add Material</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="114"/>
        <source>&amp;Remove Material</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="205"/>
        <source>Please input a value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="211"/>
        <source>Invalid value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="214"/>
        <source>Please input a positive value.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabMechElemProperty</name>
    <message>
        <location filename="../../properties/tab_property.cpp" line="100"/>
        <source>Matetrial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_property.cpp" line="103"/>
        <source>Layer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabNode</name>
    <message>
        <location filename="../../properties/tab_node.cpp" line="56"/>
        <source>&amp;Add Node</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_node.cpp" line="57"/>
        <source>&amp;Delete Node</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_node.cpp" line="141"/>
        <source>Duplicate nodes: %1 and %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_node.cpp" line="189"/>
        <source>error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_node.cpp" line="189"/>
        <source>Failed to delete this row.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabNodeClass</name>
    <message>
        <location filename="../../properties/tab_node.cpp" line="38"/>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_node.cpp" line="40"/>
        <source>You cannot edit node properties because all the selected elements do not have the same number of nodes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_node.cpp" line="47"/>
        <source>Id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_node.cpp" line="48"/>
        <source>Position X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_node.cpp" line="49"/>
        <source>Position Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_node.cpp" line="50"/>
        <source>Position Z</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabOutParm</name>
    <message>
        <location filename="../../analysis/ui/tab_out_parm.cpp" line="14"/>
        <source>&amp;Add a parameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/tab_out_parm.cpp" line="15"/>
        <source>&amp;Delete a parameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/tab_out_parm.cpp" line="18"/>
        <source>Element type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/tab_out_parm.cpp" line="18"/>
        <source>Element id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/tab_out_parm.cpp" line="18"/>
        <source>Parameter Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/tab_out_parm.cpp" line="18"/>
        <source>Parmemter Name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabPResistorProperty</name>
    <message>
        <location filename="../../properties/tab_shaped_pages.cpp" line="142"/>
        <source>angle must be 0 or 90 in the version.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabParmSweep</name>
    <message>
        <location filename="../../analysis/ui/tab_parm_sweep.cpp" line="242"/>
        <source>Please select a componet parameter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/tab_parm_sweep.cpp" line="247"/>
        <source>Please enter a parameter name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/tab_parm_sweep.cpp" line="250"/>
        <location filename="../../analysis/ui/tab_parm_sweep.cpp" line="252"/>
        <location filename="../../analysis/ui/tab_parm_sweep.cpp" line="268"/>
        <location filename="../../analysis/ui/tab_parm_sweep.cpp" line="270"/>
        <source>Please enter a real number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/tab_parm_sweep.cpp" line="255"/>
        <source>Please enter a real number except zero.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/tab_parm_sweep.cpp" line="259"/>
        <location filename="../../analysis/ui/tab_parm_sweep.cpp" line="272"/>
        <source>Stop value must not be less than start value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/tab_parm_sweep.cpp" line="262"/>
        <source>Stop value must not be more than start value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/tab_parm_sweep.cpp" line="275"/>
        <source>Please enter a natural number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/tab_parm_sweep.cpp" line="281"/>
        <source>Please enter values by blank pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/tab_parm_sweep.cpp" line="286"/>
        <source>%1-th field is invalid.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabParmSweepClass</name>
    <message>
        <location filename="../../analysis/ui/forms/TabParmSweep.ui" line="4"/>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabParmSweep.ui" line="4"/>
        <source>Parametric sweep analysis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabParmSweep.ui" line="4"/>
        <source>Sweep parameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabParmSweep.ui" line="4"/>
        <source>Component parameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabParmSweep.ui" line="4"/>
        <source>Global parameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabParmSweep.ui" line="4"/>
        <source>Other parameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabParmSweep.ui" line="4"/>
        <source>Parameter name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabParmSweep.ui" line="4"/>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabParmSweep.ui" line="4"/>
        <source>Id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabParmSweep.ui" line="4"/>
        <source>Parameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabParmSweep.ui" line="4"/>
        <source>Sweep Condition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabParmSweep.ui" line="4"/>
        <source>Linear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabParmSweep.ui" line="4"/>
        <source>Decade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabParmSweep.ui" line="4"/>
        <source>Octave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabParmSweep.ui" line="4"/>
        <source>List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabParmSweep.ui" line="4"/>
        <source>Start value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabParmSweep.ui" line="4"/>
        <source>Stop value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabParmSweep.ui" line="4"/>
        <source>Increment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabParmSweep.ui" line="4"/>
        <source>Number of points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabParmSweep.ui" line="4"/>
        <source>Values are enumerated by blank pause. </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabProperty</name>
    <message>
        <location filename="../../properties/tab_property.cpp" line="41"/>
        <source>Invalid value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_property.cpp" line="52"/>
        <source>Input a value.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabRectMechElemProperty</name>
    <message>
        <location filename="../../properties/tab_property.cpp" line="223"/>
        <source>Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_property.cpp" line="224"/>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_property.cpp" line="226"/>
        <source>Rotation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabRectRPlateProperty</name>
    <message>
        <location filename="../../properties/tab_rect_pages.cpp" line="103"/>
        <source>Perforation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_rect_pages.cpp" line="104"/>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_rect_pages.cpp" line="106"/>
        <source>Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_rect_pages.cpp" line="108"/>
        <source>Offset</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabResProperty</name>
    <message>
        <location filename="../../properties/tab_simple_pages.cpp" line="116"/>
        <source>Resistance [Ohm]</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabSolid</name>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="334"/>
        <source>Density [kg/m^3]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="335"/>
        <source>Young modulus [Pa]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="336"/>
        <source>Poisson&apos;s ratio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="337"/>
        <source>Piezoelectric constant d_31 [m/V]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="338"/>
        <source>Piezoresistive coefficients [/Pa]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="339"/>
        <source>Stiffness coefficients [Pa]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="340"/>
        <source>Relative permittivity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="341"/>
        <source>Resistivity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="342"/>
        <source>Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="411"/>
        <source>Please input a value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../files/dialogs/material_dialogs.cpp" line="417"/>
        <source>Invalid value.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabSubcircuitProperty</name>
    <message>
        <location filename="../../properties/tab_text_pages.cpp" line="67"/>
        <source>Subcircuit is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_text_pages.cpp" line="74"/>
        <source>Open Subcircuit File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_text_pages.cpp" line="76"/>
        <source>Netlist (*.net *)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_text_pages.cpp" line="80"/>
        <source>Load Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_text_pages.cpp" line="81"/>
        <source>failed to load this file: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabSurface</name>
    <message>
        <location filename="../../properties/tab_gap_pages.cpp" line="256"/>
        <source>Element Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_gap_pages.cpp" line="256"/>
        <source>Element Id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_gap_pages.cpp" line="256"/>
        <source>Surface Type</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabSurfaceClass</name>
    <message>
        <location filename="../../properties/tab_gap_pages.cpp" line="246"/>
        <source>Select Surfaces</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabSurfaceFilm</name>
    <message>
        <location filename="../../properties/tab_gap_pages.cpp" line="158"/>
        <source>Electrode Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_gap_pages.cpp" line="158"/>
        <source>Thickness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_gap_pages.cpp" line="158"/>
        <source>Material</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_gap_pages.cpp" line="213"/>
        <source>Input thickness.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_gap_pages.cpp" line="213"/>
        <location filename="../../properties/tab_gap_pages.cpp" line="220"/>
        <source>Invalid value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/tab_gap_pages.cpp" line="220"/>
        <source>Input adhesion energy.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabSurfaceFilmClass</name>
    <message>
        <location filename="../../properties/tab_gap_pages.cpp" line="146"/>
        <source>Adhesion Energy [J/m^2]</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabTuningParam</name>
    <message>
        <location filename="../../analysis/ui/dlg_param_tuner_setting.cpp" line="26"/>
        <source>&amp;Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_param_tuner_setting.cpp" line="27"/>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_param_tuner_setting.cpp" line="28"/>
        <source>Show Detailed Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_param_tuner_setting.cpp" line="30"/>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_param_tuner_setting.cpp" line="30"/>
        <source>Lower Limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_param_tuner_setting.cpp" line="30"/>
        <source>Upper Limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_param_tuner_setting.cpp" line="31"/>
        <source>Initial Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_param_tuner_setting.cpp" line="31"/>
        <source>Unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_param_tuner_setting.cpp" line="31"/>
        <source>Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_param_tuner_setting.cpp" line="113"/>
        <source>Delete Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_param_tuner_setting.cpp" line="113"/>
        <source>Failed to delete all the rows.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_param_tuner_setting.cpp" line="145"/>
        <source>Input a value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_param_tuner_setting.cpp" line="151"/>
        <source>Invalid value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_param_tuner_setting.cpp" line="166"/>
        <source>Please set at least one parameter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_param_tuner_setting.cpp" line="173"/>
        <source>%1 is selected redundantly.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabTuningSettings</name>
    <message>
        <location filename="../../analysis/param_tuner.cpp" line="21"/>
        <source>Graph</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/param_tuner.cpp" line="23"/>
        <source>Euclidian Metric</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/param_tuner.cpp" line="24"/>
        <source>Integration Metric</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/param_tuner.cpp" line="25"/>
        <source>Deviated Area Metric</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/param_tuner.cpp" line="26"/>
        <source>Multicriterion Metric</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/param_tuner.cpp" line="29"/>
        <source>Mean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/param_tuner.cpp" line="30"/>
        <source>Maximum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_param_tuner_setting.cpp" line="244"/>
        <source>Select File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_param_tuner_setting.cpp" line="244"/>
        <source>CSV file (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_param_tuner_setting.cpp" line="250"/>
        <source>Select Directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_param_tuner_setting.cpp" line="282"/>
        <source>Select a target file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_param_tuner_setting.cpp" line="284"/>
        <source>Input relative tolerance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_param_tuner_setting.cpp" line="288"/>
        <source>Relative tolerance must be positive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_param_tuner_setting.cpp" line="290"/>
        <source>Input maximum iteration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/dlg_param_tuner_setting.cpp" line="293"/>
        <source>Maximum iteration must be positive integer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabTuningSettingsClass</name>
    <message>
        <location filename="../../analysis/ui/forms/TabTuningSettings.ui" line="4"/>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabTuningSettings.ui" line="4"/>
        <source>Target</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabTuningSettings.ui" line="4"/>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabTuningSettings.ui" line="4"/>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabTuningSettings.ui" line="4"/>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabTuningSettings.ui" line="4"/>
        <source>Detail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabTuningSettings.ui" line="4"/>
        <source>Definition of Objective Function</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabTuningSettings.ui" line="4"/>
        <source>Relative Tolerance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabTuningSettings.ui" line="4"/>
        <source>Convergence Condition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabTuningSettings.ui" line="4"/>
        <source>Maximum Iteration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../analysis/ui/forms/TabTuningSettings.ui" line="4"/>
        <source>Working Directory</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vector2DPropertyManager</name>
    <message>
        <location filename="../../properties/vector_property_managers.cpp" line="106"/>
        <source>X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/vector_property_managers.cpp" line="107"/>
        <source>Y</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vector3DPropertyManager</name>
    <message>
        <location filename="../../properties/vector_property_managers.cpp" line="119"/>
        <source>X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/vector_property_managers.cpp" line="120"/>
        <source>Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../properties/vector_property_managers.cpp" line="121"/>
        <source>Z</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Vsrc</name>
    <message>
        <location filename="../../elements/vsrc.cpp" line="11"/>
        <source>current</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/vsrc.cpp" line="12"/>
        <source>power</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../../elements/vsrc.cpp" line="13"/>
        <source>voltage</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
