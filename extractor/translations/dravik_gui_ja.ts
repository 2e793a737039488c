<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>DlgCapRes</name>
    <message>
        <location filename="../gui/dlg_cap_res.cpp" line="14"/>
        <source>Display Capacitance Coefficients</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgFormSel</name>
    <message>
        <location filename="../forms/DlgFormSel.ui" line="6"/>
        <source>Select Data Format</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgNew</name>
    <message>
        <location filename="../forms/DlgNew.ui" line="6"/>
        <source>New Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/DlgNew.ui" line="11"/>
        <source>Project&apos;s Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/DlgNew.ui" line="13"/>
        <source>Project Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/DlgNew.ui" line="16"/>
        <source>Macromodel Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/DlgNew.ui" line="18"/>
        <source>FEM solver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/DlgNew.ui" line="21"/>
        <source>Use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/DlgNew.ui" line="22"/>
        <source>Not Use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dlg_new.cpp" line="21"/>
        <source>Select a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dlg_new.cpp" line="30"/>
        <location filename="../gui/dlg_new.cpp" line="35"/>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dlg_new.cpp" line="30"/>
        <source>Input the project&apos;s name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dlg_new.cpp" line="38"/>
        <source>Select the folder of the project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dlg_new.cpp" line="40"/>
        <source>This folder does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dlg_new.cpp" line="41"/>
        <source>Not a folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dlg_new.cpp" line="46"/>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dlg_new.cpp" line="47"/>
        <source>The project with the same name exits.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dlg_new.cpp" line="48"/>
        <source>Do you delete the old project?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dlg_new.cpp" line="53"/>
        <source>The project folder cannot be created.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgOptions</name>
    <message>
        <location filename="../gui/dlg_options.cpp" line="19"/>
        <source>Default folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dlg_options.cpp" line="20"/>
        <source>Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dlg_options.cpp" line="21"/>
        <location filename="../gui/dlg_options.cpp" line="34"/>
        <location filename="../gui/dlg_options.cpp" line="40"/>
        <source>Analysis data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dlg_options.cpp" line="22"/>
        <source>Analysis result data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dlg_options.cpp" line="23"/>
        <source>Default value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dlg_options.cpp" line="24"/>
        <source>Order of polynomial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dlg_options.cpp" line="25"/>
        <source>Tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dlg_options.cpp" line="26"/>
        <source>Interpreter used to execute a script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dlg_options.cpp" line="27"/>
        <source>Conversion script to DISP format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dlg_options.cpp" line="28"/>
        <source>Conversion script to EIGEN format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dlg_options.cpp" line="29"/>
        <source>Conversion script to CAP format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dlg_options.cpp" line="30"/>
        <source>Execution script of eigenmode analysis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dlg_options.cpp" line="31"/>
        <source>Execution script of capacitance analysis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dlg_options.cpp" line="33"/>
        <source>File extension</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dlg_options.cpp" line="35"/>
        <location filename="../gui/dlg_options.cpp" line="41"/>
        <source>Original displacement distribution under test load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dlg_options.cpp" line="37"/>
        <location filename="../gui/dlg_options.cpp" line="43"/>
        <source>Original eigenmode data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dlg_options.cpp" line="38"/>
        <location filename="../gui/dlg_options.cpp" line="44"/>
        <source>Original capacitance coefficient data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dlg_options.cpp" line="39"/>
        <source>File Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dlg_options.cpp" line="87"/>
        <source>Option settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dlg_options.cpp" line="104"/>
        <source>This directory does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dlg_options.cpp" line="109"/>
        <location filename="../gui/dlg_options.cpp" line="114"/>
        <source>Input a value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dlg_options.cpp" line="117"/>
        <source>Invalid value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dlg_options.cpp" line="118"/>
        <source>Input positive integer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dlg_options.cpp" line="121"/>
        <source>This script does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dlg_options.cpp" line="145"/>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DlgTable</name>
    <message>
        <location filename="../forms/DlgTable.ui" line="14"/>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/DlgTable.ui" line="15"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dravik_GUI</name>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="7"/>
        <source>Dravik</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="15"/>
        <source>Extraction Flow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="19"/>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="25"/>
        <source>Mode Analysis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="31"/>
        <source>Mode Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="37"/>
        <source>Capacitance Analysis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="43"/>
        <source>Capacitance Formula Extraction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="49"/>
        <source>Node Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="55"/>
        <source>Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="62"/>
        <source>labelabellabellabellabellabellabellabellabellabellabellabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="64"/>
        <source>Detail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="65"/>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="66"/>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="67"/>
        <source>Show Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="71"/>
        <source>Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="72"/>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="73"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="75"/>
        <source>Log Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="83"/>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="84"/>
        <source>Tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="85"/>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="88"/>
        <source>toolBar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="90"/>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="90"/>
        <source>Ctrl+N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="91"/>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="91"/>
        <source>Ctrl+O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="92"/>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="92"/>
        <source>Ctrl+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="93"/>
        <source>Save As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="93"/>
        <source>Ctrl+W</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="94"/>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="94"/>
        <source>Ctrl+X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="95"/>
        <source>Show Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="96"/>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="97"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../forms/Dravik_GUI.ui" line="97"/>
        <source>Ctrl+C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_files.cpp" line="67"/>
        <location filename="../gui/dravik_files.cpp" line="230"/>
        <location filename="../gui/dravik_gui.cpp" line="50"/>
        <location filename="../gui/dravik_gui.cpp" line="122"/>
        <source>Orlanthe (Macromodel Extractor)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_files.cpp" line="72"/>
        <location filename="../gui/dravik_files.cpp" line="212"/>
        <location filename="../gui/dravik_files.cpp" line="222"/>
        <location filename="../gui/dravik_gui.cpp" line="439"/>
        <location filename="../gui/dravik_pages.cpp" line="521"/>
        <source>Confirmation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_files.cpp" line="80"/>
        <location filename="../gui/dravik_files.cpp" line="100"/>
        <source>There is a data you are editting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_files.cpp" line="80"/>
        <location filename="../gui/dravik_files.cpp" line="100"/>
        <source>Do you save it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_files.cpp" line="102"/>
        <source>Open a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_files.cpp" line="109"/>
        <source>File Load Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_files.cpp" line="126"/>
        <location filename="../gui/dravik_files.cpp" line="158"/>
        <location filename="../gui/dravik_files.cpp" line="192"/>
        <location filename="../gui/dravik_files.cpp" line="200"/>
        <source>Save Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_files.cpp" line="139"/>
        <location filename="../gui/dravik_files.cpp" line="181"/>
        <source>Save a project file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_files.cpp" line="139"/>
        <location filename="../gui/dravik_files.cpp" line="182"/>
        <source>MPRJ Files (*.mprj)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_files.cpp" line="141"/>
        <source>Saving this project...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_files.cpp" line="184"/>
        <source>Saving the project...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_files.cpp" line="193"/>
        <source>The copy cannot be written into the project&apos;s own folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_files.cpp" line="204"/>
        <location filename="../gui/dravik_files.cpp" line="212"/>
        <source>Is there data you are editting. Do you save it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_files.cpp" line="222"/>
        <source>Do you finish the application?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_files.cpp" line="232"/>
        <source>&lt;p&gt;Copyright (C) %1 the Velmora developers. All rights reserved.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_files.cpp" line="234"/>
        <source>Version information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_gui.cpp" line="28"/>
        <source>folder where Python3 is installed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_gui.cpp" line="29"/>
        <source>script to convert to DISP format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_gui.cpp" line="30"/>
        <source>script to convert to EIGEN format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_gui.cpp" line="31"/>
        <source>script to convert to CAP format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_gui.cpp" line="32"/>
        <source>script to execute eigen mode analysis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_gui.cpp" line="35"/>
        <source>script to execute capacitance analysis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_gui.cpp" line="36"/>
        <source>engine to extract macromodels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_gui.cpp" line="70"/>
        <source>Specify %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_gui.cpp" line="76"/>
        <location filename="../gui/dravik_gui.cpp" line="91"/>
        <location filename="../gui/dravik_gui.cpp" line="96"/>
        <location filename="../gui/dravik_gui.cpp" line="428"/>
        <location filename="../gui/dravik_gui.cpp" line="454"/>
        <location filename="../gui/dravik_gui.cpp" line="464"/>
        <location filename="../gui/dravik_gui.cpp" line="490"/>
        <location filename="../gui/dravik_pages.cpp" line="191"/>
        <location filename="../gui/dravik_pages.cpp" line="418"/>
        <location filename="../gui/dravik_pages.cpp" line="422"/>
        <location filename="../gui/dravik_select.cpp" line="77"/>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_gui.cpp" line="77"/>
        <source>Python3 is not installed in this directory.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_gui.cpp" line="78"/>
        <source>Please specify a directory again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_gui.cpp" line="83"/>
        <source>executable format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_gui.cpp" line="84"/>
        <source>Python script (*.py)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_gui.cpp" line="86"/>
        <source>Specification of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_gui.cpp" line="92"/>
        <source>%1 does not exist.
Please specify again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_gui.cpp" line="97"/>
        <source>%1 was not specified correctly.
No macromodel can be extracted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_gui.cpp" line="244"/>
        <source>Executing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_gui.cpp" line="318"/>
        <source>output MPRJ file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_gui.cpp" line="414"/>
        <source>Conformation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_gui.cpp" line="415"/>
        <source>You retry the following operations after you changed parameters.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_gui.cpp" line="416"/>
        <source>Do you save the temporary data?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_gui.cpp" line="437"/>
        <source>%1 was cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_gui.cpp" line="449"/>
        <source>Finished %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_gui.cpp" line="462"/>
        <source>Error occurred in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_gui.cpp" line="464"/>
        <source>Please check the log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="66"/>
        <source>Please setup the project.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="94"/>
        <source>Macromodel type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="94"/>
        <source>Eigen mode data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="95"/>
        <source>Capacitance coefficient data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="95"/>
        <source>Analysis data file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="96"/>
        <source>Displacement distribution under test load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="97"/>
        <source>Length unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="152"/>
        <source>Please set modal analysis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="154"/>
        <source>Number of modes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="174"/>
        <location filename="../gui/dravik_pages.cpp" line="304"/>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="174"/>
        <source>Modal analysis will be executed. Is it ok?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="184"/>
        <source>Select modes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="191"/>
        <source>Failed to load data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="198"/>
        <location filename="../gui/dravik_pages.cpp" line="258"/>
        <source>Mode order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="198"/>
        <location filename="../gui/dravik_pages.cpp" line="258"/>
        <source>Contribution under test load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="199"/>
        <source>Frequency [Hz]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="199"/>
        <source>Modal mass [kg]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="200"/>
        <source>Scaling coefficient [m]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="233"/>
        <source>Select more than one mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="252"/>
        <source>Set Capacitance Analysis Condition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="259"/>
        <source>Minimum contribution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="259"/>
        <source>Maximum contribution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="260"/>
        <source>Contribution step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="304"/>
        <source>Capacitance analysis will be executed. Is it ok?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="314"/>
        <source>Please set the condition of capacitance formula derivation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="326"/>
        <source>Formula type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="326"/>
        <location filename="../gui/dravik_pages.cpp" line="328"/>
        <source>Order of contribution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="328"/>
        <source>%1-th mode </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="382"/>
        <source>Select nodes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="385"/>
        <source>Node id on the FEM model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="386"/>
        <source>Node name on a macromodel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="418"/>
        <source>No line is selected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="422"/>
        <source>All the lines cannot be removed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="450"/>
        <source>Please set the condition for outputting a model file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="462"/>
        <source>Output format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="463"/>
        <source>Method of assigning modal damping ratio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="464"/>
        <source>Model output folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="464"/>
        <source>Model file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_pages.cpp" line="521"/>
        <source>The same model file exists. Do you overwrite it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_select.cpp" line="15"/>
        <source>Select Analysis Data file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_select.cpp" line="31"/>
        <source>Select Eigen Mode File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_select.cpp" line="36"/>
        <source>Select Capacitance Coefficients File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_select.cpp" line="41"/>
        <source>Select Displacement distribution under test load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_select.cpp" line="78"/>
        <source>The name of selected directory is invalid
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_select.cpp" line="79"/>
        <source>Specify the directory whose name ends with %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/dravik_select.cpp" line="104"/>
        <source>Select Model Output Folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Mprj</name>
    <message>
        <location filename="../core/mprj_file.cpp" line="86"/>
        <location filename="../core/mprj_file.cpp" line="119"/>
        <source>No file Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/mprj_file.cpp" line="101"/>
        <location filename="../core/mprj_file.cpp" line="111"/>
        <source>failed to write</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProcManager</name>
    <message>
        <location filename="../core/proc_manager.cpp" line="15"/>
        <source>Project Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/proc_manager.cpp" line="16"/>
        <source>Modal Analysis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/proc_manager.cpp" line="17"/>
        <source>Modal Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/proc_manager.cpp" line="18"/>
        <source>Capacitance Analysis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/proc_manager.cpp" line="19"/>
        <source>Capacitance Formula Extraction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/proc_manager.cpp" line="20"/>
        <source>Nodal Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/proc_manager.cpp" line="21"/>
        <source>File Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/proc_manager.cpp" line="22"/>
        <source>All Processes Finished</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Util</name>
    <message>
        <location filename="../core/util.cpp" line="16"/>
        <source>the %1-th column is invalid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/util.cpp" line="19"/>
        <source>It is in %1 format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/util.cpp" line="22"/>
        <source>invalid line.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/util.cpp" line="25"/>
        <source>invalid keyword.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/util.cpp" line="28"/>
        <source>invalid number of columns.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/util.cpp" line="31"/>
        <source>start with %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/util.cpp" line="34"/>
        <source>the %1-th column must have positive integer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/util.cpp" line="37"/>
        <source>%1 line must be followed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/util.cpp" line="40"/>
        <source>short of columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/util.cpp" line="43"/>
        <source>%1 does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/util.cpp" line="46"/>
        <source>failed to open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/util.cpp" line="49"/>
        <source>%1 has already been defined.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/util.cpp" line="93"/>
        <source>Remove folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/util.cpp" line="93"/>
        <source>Creating list of deleted targets...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/util.cpp" line="98"/>
        <source>Deleting files...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/util.cpp" line="121"/>
        <source>Save folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/util.cpp" line="121"/>
        <source>Creating file list...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/util.cpp" line="126"/>
        <source>Copying files...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>dravik</name>
    <message>
        <location filename="../core/step_runs.cpp" line="67"/>
        <source>check EIGEN file: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/step_runs.cpp" line="80"/>
        <source>check CAP file: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/step_runs.cpp" line="91"/>
        <source>check DISP file: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/step_runs.cpp" line="103"/>
        <source>number of nodes is not the same: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/step_runs.cpp" line="198"/>
        <source>Please input the column.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/step_runs.cpp" line="200"/>
        <source>The extension of this file is invalid.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/step_runs.cpp" line="202"/>
        <source>Please input analysis data file correctly.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/step_runs.cpp" line="209"/>
        <source>This file does not exist.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/step_runs.cpp" line="240"/>
        <source>Invalid length unit.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/step_runs.cpp" line="240"/>
        <source>Input length unit correctly.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/step_runs.cpp" line="241"/>
        <source>Length unit must be positive real number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/step_runs.cpp" line="247"/>
        <source>Input number of modes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/step_runs.cpp" line="250"/>
        <location filename="../core/step_runs.cpp" line="266"/>
        <location filename="../core/step_runs.cpp" line="281"/>
        <source>Invalid value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/step_runs.cpp" line="251"/>
        <source>Number of modes must be positive integer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/step_runs.cpp" line="269"/>
        <source>Minimum contribution is over maxinum one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/step_runs.cpp" line="270"/>
        <source>Contribution step must be positive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/step_runs.cpp" line="282"/>
        <source>Input natural number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/step_runs.cpp" line="294"/>
        <location filename="../core/step_runs.cpp" line="301"/>
        <source>Input node number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/step_runs.cpp" line="297"/>
        <source>Invalid value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/step_runs.cpp" line="298"/>
        <source>Input positive integer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/step_runs.cpp" line="306"/>
        <source>Input a model output folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/step_runs.cpp" line="307"/>
        <source>This folder does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/step_runs.cpp" line="308"/>
        <source>Input a model file name.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>type</name>
    <message>
        <location filename="../core/mprj.cpp" line="16"/>
        <source>in X element line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/mprj.cpp" line="17"/>
        <source>using voltage source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../core/mprj.cpp" line="19"/>
        <source>polynomial</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
