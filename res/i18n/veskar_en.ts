<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>QLineEdit</name>
    <message>
        <source>&amp;Paste</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>check::FrameSummary</name>
    <message>
        <source>S meter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Battery voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Battery current</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3.3 V bus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solar cell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EPS temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comm. temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memory status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sun sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uplink command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FM transmitter power</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Packet interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor flag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Antenna flag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paddle flag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sun sensor power</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sun sensor mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sun sensor threshold</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::CBeaconDialog</name>
    <message>
        <source>Not every byte could be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The analysis could not be saved to &quot;%1&quot;.

%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2 hexadecimal digits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The analysis of every Check, newest at the end; you may edit it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Digit %1 of %2: %3 at %4, or %5 at %6</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::CheckWords</name>
    <message>
        <source>Check at %1 UTC: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 faults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 at a limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>all normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no item copied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bits %1–%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A field could not be decoded; the report shows &quot;%1&quot; in its place.

Check your copy of the frame and correct it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, the status word, was typed as %2. %3 (%4 of it) reads %5: a code without a name, so the rest of the status word and the sun sensor are not decoded. The report shows &quot;%6&quot; in their place.

Check your copy of %1 and correct it; if it is right, the satellite sent a code Veskar does not know.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check at %1 UTC: %2 in %3 has a code without a name; check your copy of %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check at %1 UTC: a field could not be decoded; check your copy of the frame</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::CodePage</name>
    <message>
        <source>This character cannot be kept in the analysis (code page 932) and was not entered.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::FramePlayer</name>
    <message>
        <source>This system has no sound output to play the recording on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sound output &quot;%1&quot; cannot play %2 Hz sound.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sound output &quot;%1&quot; could not start.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::FrameTableModel</name>
    <message>
        <source>A frame combined from several stations&apos; copies, %1; not this station&apos;s own reception.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: combined, %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::FrequencyScale</name>
    <message>
        <source>%1 Hz</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::HeardFrameText</name>
    <message>
        <source>%1 digit %2: %3 (%4), else %5 (%6)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: heard by no station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 digit %2: %3 (%4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 (%3)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::InfoPanel</name>
    <message>
        <source>normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>at a limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not copied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Legend: ○ normal, △ at a limit, × fault, － not copied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame health</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colours: daylight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colours: eclipse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The panel&apos;s colours assume daylight. The report keeps the built-in eclipse setting. Press to return to eclipse.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The panel&apos;s colours assume eclipse, the built-in setting. Press to see this frame&apos;s battery current and solar cell in daylight.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>volts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>amperes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>degrees Celsius</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::KeyboardHelp</name>
    <message>
        <source>Ctrl+O opens a recording of the pass (WAV, FLAC, Ogg Vorbis) in the Recording window: its waterfall and the frames heard in it. Enter on a frame puts it into the boxes; Check all frames checks every frame in turn.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type a copied frame into the boxes H0 to F, after the fixed word VOKA.
A box that holds its digits (two, or four for A and B) moves you to the next one; the last one moves you to Check.
Type the groups with spaces between them, as written on paper: a space after a shorter group moves you on too, and is never put into a box. A digit typed on Check starts the frame again in H0.
Pasting a whole frame into a box (eleven fields, with or without the time and VOKA before them, - for a field not copied) fills all eleven boxes.

Enter runs Check from any box, also from the result box.
Ctrl+N, next frame: empties the eleven boxes and puts you in H0.
Alt+H goes to H0, Alt+R to the result box, Alt+L to the start of the newest block of the result, Alt+P to the panel.
Ctrl+Enter starts a new line in the result box, Ctrl+Tab types a tab there.
Tab and Shift+Tab move between the controls.
The Menu key, Shift+F10, Alt+Space or a right-click on the dialog open the window menu; it and the button below open the about box.
Esc or Close end Veskar; when the result holds analysis that is not saved, Veskar asks first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+P opens the pass view: this run&apos;s Checks and logs of earlier passes as charts and a table.
F9 sends the last Check to the station&apos;s telemetry servers; Station…, Send and Reception report… are in the window menu too.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+L opens the Listen window, Listen… in the window menu: it listens to the pass as it happens, from a capture device or an SDR program&apos;s UDP audio, and shows it live in the Recording window.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::ListenJob</name>
    <message>
        <source>Listening stopped: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::ListenWindow</name>
    <message>
        <source>Listen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chec&amp;k each frame as it is heard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Each frame decided goes into the dialog and is checked at once, headed with the time it was heard; it is sent when the station sends every Check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the source and Start; the pass shows in the Recording window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture &amp;device:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;UDP port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UDP port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On 127.0.0.1: 48 kHz 16-bit mono audio, as gqrx and SDR++ send it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>on 127.0.0.1, 48 kHz audio as gqrx and SDR++ send it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start listening</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop listening</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Listen window&apos;s keys:
Alt+D chooses a capture device of the sound server, Alt+U the UDP port an SDR program sends its audio to.
Alt+S starts listening, Alt+T stops it (so does Cancel or Esc in the Recording window, which shows the pass as it is heard).
Alt+K checks each frame in the dialog as soon as it is heard.
Esc or Alt+C closes this window; listening goes on until it is stopped. F1 shows these keys.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default capture device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The choices could not be saved in &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UDP port %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; for the recordings could not be made; nothing is heard until it can be.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Listening to %1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopping: the last frames are decided and the recording is closed…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 dBFS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The pass is kept in &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>The audio is kept in %n files, the first &quot;%1&quot;.</source>
        <translation>
            <numerusform>The audio is kept in %n file, the first &quot;%1&quot;.</numerusform>
            <numerusform>The audio is kept in %n files, the first &quot;%1&quot;.</numerusform>
        </translation>
    </message>
    <message>
        <source>Stopped after %1 s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Listen…	Ctrl+L</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::PanelPresenter</name>
    <message>
        <source>Last Check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 as typed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a %1-digit hexadecimal number: read as %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field %1 of the frame after VOKA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 read as %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::PassCharts</name>
    <message>
        <source>Sun sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTC, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status word and sun sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>at a limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Times in UTC. Shaded: the classification&apos;s bands.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Veskar pass view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PNG picture could not be made.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>combined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White inside: a frame combined from several stations&apos; copies.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Combined from several stations&apos; copies: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::PassView</name>
    <message>
        <source>Frame logs (*.log *.txt);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pass view — %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open log…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save frames…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export &amp;charts…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export &amp;table…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clos&amp;e</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom to &amp;pass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom to &amp;selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;ort by this column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Keys of the pass view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On a chart: wheel or + − zoom, drag or ← → pan, Home shows all, ↑ ↓ other charts. F1: keys.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a frame to see its analysis block.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Reading %n log(s)…</source>
        <translation>
            <numerusform>Reading %n log…</numerusform>
            <numerusform>Reading %n logs…</numerusform>
        </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading the logs was cancelled; no pass was added.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a saved analysis (the main dialog&apos;s result text), not a frame log, so it was not opened. A log has one frame a line: Save frames… (Ctrl+S) here writes this run&apos;s frames as one, and veskar-cw writes one from a recording.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n log(s) opened.</source>
        <translation>
            <numerusform>%n log opened.</numerusform>
            <numerusform>%n logs opened.</numerusform>
        </translation>
    </message>
    <message>
        <source>See Messages for the lines that were not frames or did not decode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This run has no frames to save; nothing was written to &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The frames could not be saved to &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n frame(s) saved to &quot;%1&quot;.</source>
        <translation>
            <numerusform>%n frame saved to &quot;%1&quot;.</numerusform>
            <numerusform>%n frames saved to &quot;%1&quot;.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n frame(s) have a field that a log line cannot hold; they are kept there as comments.</source>
        <translation>
            <numerusform>%n frame has a field that a log line cannot hold; it is kept there as a comment.</numerusform>
            <numerusform>%n frames have a field that a log line cannot hold; they are kept there as comments.</numerusform>
        </translation>
    </message>
    <message>
        <source>The table could not be exported to &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The table was exported to &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The charts could not be exported to &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The charts were exported to &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a frame of a log in the table to remove that log; this run&apos;s frames stay.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The log %1 was removed from the view; its file is unchanged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are no frames to zoom to.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select rows of the table to zoom to them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorted by %1, ascending.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorted by %1, descending.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Table, charts, frame, buttons in turn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Up, Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On a chart: the chart above or below</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+, −, mouse wheel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On a chart: zoom in or out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left, Right, drag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On a chart: move along the time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On a chart: show all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift+arrows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In the table: select several rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menu, Shift+F10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The items of the table or the charts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt, F10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The menus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keys of the pass view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This run has no frames to save yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save frames</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export charts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG picture (*.png);;SVG drawing (*.svg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV (*.csv);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pass view	Ctrl+P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A frame combined from several stations&apos; copies, %1; not this station&apos;s own reception.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::ReceptionReportDialog</name>
    <message>
        <source>Save the reception report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML page (*.html)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reception report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frames in the report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plain text (UTF-8)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Frames of this run to report (untick the ones to leave out):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F&amp;ormat:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No station is set up: the report will say so (window menu, Station…).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reception report could not be saved to &quot;%1&quot;.

%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::RecordingJob</name>
    <message>
        <source>&quot;%1&quot; could not be read as audio: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::RecordingWindow</name>
    <message>
        <source>Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Frames heard:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time (UTC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SNR (dB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WPM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frames heard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter or a double-click puts the frame into the boxes; doubtful characters are marked, their runner-up in the row&apos;s tooltip; the number is the frame&apos;s band on the waterfall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open a recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YYYY-MM-DDTHH:MM:SSZ</source>
        <comment>the form of a UTC time, as typed; keep the letters T and Z</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start of the recording, UTC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taken from a SatNOGS file name; type it for another recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Start (UTC):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom &amp;in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom in, plus in the waterfall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom ou&amp;t</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom out, minus in the waterfall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decoding progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ca&amp;ncel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel the decoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Use this frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use this frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check &amp;all frames</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check all frames</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Play frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play the selected frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Half speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play at half speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Band-pass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play through a band-pass filter around the tone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recordings (*.wav *.flac *.ogg *.oga);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The time in the name of &quot;%1&quot; cannot be used (%2): give the start of the recording, or its frames go without a time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decoding &quot;%1&quot;…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only part of &quot;%1&quot; could be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n frame(s) heard in %1 s of &quot;%2&quot;. Stretches without usable audio: %3, the first %4; characters there are doubtful.</source>
        <translation>
            <numerusform>%n frame heard in %1 s of &quot;%2&quot;. Stretches without usable audio: %3, the first %4; characters there are doubtful.</numerusform>
            <numerusform>%n frames heard in %1 s of &quot;%2&quot;. Stretches without usable audio: %3, the first %4; characters there are doubtful.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Decoding of &quot;%1&quot; cancelled after %2 s; %n frame(s) heard so far.</source>
        <translation>
            <numerusform>Decoding of &quot;%1&quot; cancelled after %2 s; %n frame heard so far.</numerusform>
            <numerusform>Decoding of &quot;%1&quot; cancelled after %2 s; %n frames heard so far.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n frame(s) heard in %1 s of &quot;%2&quot;.</source>
        <translation>
            <numerusform>%n frame heard in %1 s of &quot;%2&quot;.</numerusform>
            <numerusform>%n frames heard in %1 s of &quot;%2&quot;.</numerusform>
        </translation>
    </message>
    <message>
        <source>+%1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Track T%1, %2 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every character is sure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Doubtful:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Band %1 on the waterfall, on track T%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a UTC time like 2026-03-14T09:26:53Z: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 pixels a second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This stretch was not decided as a frame of the beacon; it is not checked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n frame(s) checked.</source>
        <translation>
            <numerusform>%n frame checked.</numerusform>
            <numerusform>%n frames checked.</numerusform>
        </translation>
    </message>
    <message>
        <source>Plays the selected frame&apos;s stretch of the recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sto&amp;p</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be read as audio: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open recording…	Ctrl+O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop listening before opening a recording: the pass heard now is shown until then.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Listening to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Listening</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop listening</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Listening to %1; frames join the list as they are decided.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Listening to %1: %n frame(s) heard.</source>
        <translation>
            <numerusform>Listening to %1: %n frame heard.</numerusform>
            <numerusform>Listening to %1: %n frames heard.</numerusform>
        </translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nothing was recorded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the pass is kept in &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>it is kept in %n files, the first &quot;%1&quot;.</source>
        <translation>
            <numerusform>it is kept in %n file, the first &quot;%1&quot;.</numerusform>
            <numerusform>it is kept in %n files, the first &quot;%1&quot;.</numerusform>
        </translation>
    </message>
    <message>
        <source>Not recorded</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n frame(s) heard in %1 s from %2;</source>
        <translation>
            <numerusform>%n frame heard in %1 s from %2;</numerusform>
            <numerusform>%n frames heard in %1 s from %2;</numerusform>
        </translation>
    </message>
    <message>
        <source>Heard by</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open fol&amp;der…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open a folder of recordings of a pass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A folder fetched by veskar-satnogs: each recording named by its station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open recordings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open a folder of recordings</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n combined frame(s) checked; none is sent as this station&apos;s reception.</source>
        <translation>
            <numerusform>%n combined frame checked; it is not sent as this station&apos;s reception.</numerusform>
            <numerusform>%n combined frames checked; none is sent as this station&apos;s reception.</numerusform>
        </translation>
    </message>
    <message>
        <source>The Recording window&apos;s keys:
Ctrl+O or Alt+O opens a recording, or several stations&apos; recordings of a pass chosen together; Alt+D opens a folder of them fetched by veskar-satnogs. Alt+S goes to the start (UTC), to type it when the file&apos;s name does not give it (of several, the first recording without one).
Esc cancels a running decoding, or stops listening to a pass heard live (so does Alt+N, Cancel); with neither it closes the window, as Alt+C does.

In the waterfall (Tab to it, or click it): Left and Right scroll a little, Page Up and Page Down a whole view, Home and End go to the start and the end; + and - zoom in and out (Ctrl++ and Ctrl+- anywhere in the window, Alt+I and Alt+T too); Up and Down select the frame before or after. Each frame is a numbered band, numbered as in the list; T1, T2… name the tracked tones.

Alt+F, or Tab from the waterfall, goes to the list of frames: Up and Down select a frame and the waterfall shows it; Enter or Alt+U puts it into the dialog&apos;s boxes (Use this frame). Alt+A checks all frames in turn, each block headed with the time it was heard. Of several recordings, the list holds the combined frames: a character&apos;s tooltip says what each station heard there, and a combined frame is never sent as this station&apos;s reception.
Alt+P plays the selected frame (Alt+H: at half speed, Alt+B: through a band-pass filter). F1 shows these keys.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; cannot be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; holds no recordings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n recording(s) of a pass</source>
        <translation>
            <numerusform>%n recording of a pass</numerusform>
            <numerusform>%n recordings of a pass</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Decoding %n recording(s) one after another…</source>
        <translation>
            <numerusform>Decoding %n recording…</numerusform>
            <numerusform>Decoding %n recordings one after another…</numerusform>
        </translation>
    </message>
    <message>
        <source>Decoded %1 of %2 recordings…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (no start)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heard by %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Band %1 on the waterfall of each station that heard it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <comment>heard by so many of the stations of the pass</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the recording has no start, so it is not combined</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n frame(s) combined from %1 of %2 recordings.</source>
        <translation>
            <numerusform>%n frame combined from %1 of %2 recordings.</numerusform>
            <numerusform>%n frames combined from %1 of %2 recordings.</numerusform>
        </translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not decoded (cancelled).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decoding of &quot;%1&quot; cancelled after %2 s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no start (%2): it is left out of combining; type its start in Start (UTC).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot;: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>&quot;%1&quot;: %n stretch(es) without usable audio, the first %2; characters there are doubtful.</source>
        <translation>
            <numerusform>&quot;%1&quot;: %n stretch without usable audio, %2; characters there are doubtful.</numerusform>
            <numerusform>&quot;%1&quot;: %n stretches without usable audio, the first %2; characters there are doubtful.</numerusform>
        </translation>
    </message>
    <message>
        <source>The pass&apos;s start, from its recordings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The start of &quot;%1&quot;, which its name and metadata do not give</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plays the selected frame&apos;s stretch of the recording of the station that heard it loudest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its name gives none (satnogs_ID_TIME or veskar_TIME) and no metadata lies beside it</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::SendingLine</name>
    <message>
        <source>Sent %1, queued %2, failed %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing sent yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>, held back %n heard below %1</source>
        <translation>
            <numerusform>, held back %n heard below %1</numerusform>
            <numerusform>, held back %n heard below %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Not sent: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outbox unusable</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::Services</name>
    <message>
        <source>The analysis has changes that are not saved. Save them before Veskar closes?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::Sharing</name>
    <message>
        <source>&amp;Station…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sen&amp;d</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re&amp;try now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Reception report…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The saved station cannot be used; nothing is sent until it is saved again.

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set up the station first: window menu, Station…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no Check to send yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no telemetry server is ticked in the Station dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no ticked server can be posted to: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This frame is not sent: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This frame is not sent to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sent to %1 at %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>refused by %1 at %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>waiting for %1, being sent now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>waiting for %1, next attempt at %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This frame, heard at %1, was already sent:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This frame, heard at %1, is already in the outbox:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send it again to every server ticked in the Station dialog?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send &amp;again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No frame waits to be sent again: every frame was sent or is being sent now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 refused the frame %2 heard at %3:

%4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last problem: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last held back: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frames cannot be queued or sent.

%1

The Checks stay in the result; nothing was sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1

The station is used until Veskar ends.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a frame combined from several stations&apos; recordings (%1) is not this station&apos;s reception</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::StationDialog</name>
    <message>
        <source>Station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e.g. JA1ABC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call sign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e.g. PM95uo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Locator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maidenhead locator of 4, 6 or 8 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>35.6 or 33.9S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latitude in decimal degrees, north positive or with N or S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>139.7 or 56.2W</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Longitude in decimal degrees, east positive or with E or W</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 to 99999</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NORAD number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The satellite&apos;s NORAD catalogue number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>optional, e.g. 437.375</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send every Check to the servers at once</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forward heard frames from confidence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A frame heard in a recording with a character less likely than this is sent only after you checked its amber boxes by hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L&amp;atitude, longitude:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Call sign:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Locator:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;NORAD number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Frequency (MHz):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forward heard frames from c&amp;onfidence:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Telemetry servers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A&amp;dd server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a locator: 4, 6 or 8 characters such as PM95 or PM95uo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A call sign is letters and digits (with at least one of each), with an optional suffix after a slash, for example JA1ABC or JA1ABC/P.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A Maidenhead locator has 4, 6 or 8 characters: two letters A to R, two digits, then optionally two letters a to x and two digits (for example PM95vq).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give the locator or the latitude and longitude.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give the latitude in decimal degrees, -90 to 90 (for example 35.6 or 35.6N).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The latitude must lie between -90 to 90.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give the longitude in decimal degrees, -180 to 180 (for example 35.6 or 35.6E).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The longitude must lie between -180 to 180.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give the satellite&apos;s NORAD catalogue number, a whole number from 1 to 99999.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give the receiving frequency in MHz (for example 437.375), or leave it empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A server&apos;s address is an http:// or https:// URL with a host and no blanks, for example https://example.org/api/telemetry/.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give the confidence from which heard frames are forwarded as a number from 0 to 1 (for example 0.99), or leave it empty for 0.99.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Telemetry servers (each frame is posted to every server ticked):</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::StationSettings</name>
    <message>
        <source>The station could not be saved: %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::TemplateDialog</name>
    <message>
        <source>Veskar, VOKA-I beacon telemetry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Veskar icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decoration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mi&amp;nimise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::Waterfall</name>
    <message>
        <source>Waterfall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recording&apos;s spectrum over time, with the tracked tones and the frames heard; arrows, Page Up and Page Down, Home and End scroll, plus and minus zoom, Up and Down select a frame; the list of frames holds the same</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T%1</source>
        <comment>a tone track on the waterfall</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waterfall of %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
