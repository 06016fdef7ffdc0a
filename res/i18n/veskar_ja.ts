<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>QLineEdit</name>
    <message>
        <source>&amp;Paste</source>
        <translation>貼り付け(&amp;P)</translation>
    </message>
</context>
<context>
    <name>check::FrameSummary</name>
    <message>
        <source>S meter</source>
        <translation>Sメータ</translation>
    </message>
    <message>
        <source>Battery voltage</source>
        <translation>バッテリ電圧</translation>
    </message>
    <message>
        <source>Battery current</source>
        <translation>バッテリ電流</translation>
    </message>
    <message>
        <source>3.3 V bus</source>
        <translation>3.3 Vバス</translation>
    </message>
    <message>
        <source>Solar cell</source>
        <translation>太陽電池</translation>
    </message>
    <message>
        <source>EPS temperature</source>
        <translation>電源部温度</translation>
    </message>
    <message>
        <source>Comm. temperature</source>
        <translation>通信部温度</translation>
    </message>
    <message>
        <source>Memory status</source>
        <translation>メモリ状態</translation>
    </message>
    <message>
        <source>Sun sensor</source>
        <translation>太陽センサ</translation>
    </message>
    <message>
        <source>Status word</source>
        <translation>ステータスワード</translation>
    </message>
    <message>
        <source>Uplink command</source>
        <translation>アップリンクコマンド</translation>
    </message>
    <message>
        <source>FM transmitter power</source>
        <translation>FM送信機電源</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>プロトコル</translation>
    </message>
    <message>
        <source>Operation mode</source>
        <translation>運用モード</translation>
    </message>
    <message>
        <source>Packet interval</source>
        <translation>パケット間隔</translation>
    </message>
    <message>
        <source>Sensor flag</source>
        <translation>センサフラグ</translation>
    </message>
    <message>
        <source>Antenna flag</source>
        <translation>アンテナフラグ</translation>
    </message>
    <message>
        <source>Paddle flag</source>
        <translation>パドルフラグ</translation>
    </message>
    <message>
        <source>Sun sensor power</source>
        <translation>太陽センサ電源</translation>
    </message>
    <message>
        <source>Sun sensor mode</source>
        <translation>太陽センサモード</translation>
    </message>
    <message>
        <source>Sun sensor threshold</source>
        <translation>太陽センサしきい値</translation>
    </message>
</context>
<context>
    <name>ui::CBeaconDialog</name>
    <message>
        <source>Not every byte could be written.</source>
        <translation>一部のバイトを書き込めませんでした。</translation>
    </message>
    <message>
        <source>The analysis could not be saved to &quot;%1&quot;.

%2</source>
        <translation>解析結果を「%1」に保存できませんでした。

%2</translation>
    </message>
    <message>
        <source>%1, %2 hexadecimal digits</source>
        <translation>%1、16進数%2桁</translation>
    </message>
    <message>
        <source>The analysis of every Check, newest at the end; you may edit it</source>
        <translation>各チェックの解析結果。最新のものが末尾にあり、編集できます</translation>
    </message>
    <message>
        <source>Digit %1 of %2: %3 at %4, or %5 at %6</source>
        <translation>%2桁中%1桁目: %3 (確率 %4)、または %5 (確率 %6)</translation>
    </message>
</context>
<context>
    <name>ui::CheckWords</name>
    <message>
        <source>Check at %1 UTC: %2</source>
        <translation>%1 UTCのチェック: %2</translation>
    </message>
    <message>
        <source>1 fault</source>
        <translation>異常1件</translation>
    </message>
    <message>
        <source>%1 faults</source>
        <translation>異常%1件</translation>
    </message>
    <message>
        <source>%1 at a limit</source>
        <translation>限界値%1件</translation>
    </message>
    <message>
        <source>all normal</source>
        <translation>すべて正常</translation>
    </message>
    <message>
        <source>no item copied</source>
        <translation>受信した項目なし</translation>
    </message>
    <message>
        <source>bits %1–%2</source>
        <translation>ビット%1～%2</translation>
    </message>
    <message>
        <source>A field could not be decoded; the report shows &quot;%1&quot; in its place.

Check your copy of the frame and correct it.</source>
        <translation>解読できない欄がありました。解析結果ではその箇所に「%1」と表示しています。

受信したフレームの写しを確認して、直してください。</translation>
    </message>
    <message>
        <source>%1, the status word, was typed as %2. %3 (%4 of it) reads %5: a code without a name, so the rest of the status word and the sun sensor are not decoded. The report shows &quot;%6&quot; in their place.

Check your copy of %1 and correct it; if it is right, the satellite sent a code Veskar does not know.</source>
        <translation>ステータスワードの欄%1は「%2」と入力されています。その%3(%4)の値は%5で、名前のないコードのため、ステータスワードの残りとサンセンサは解読していません。解析結果ではその代わりに「%6」と表示しています。

%1の写しを確認して、直してください。写しが正しければ、衛星はVeskarの知らないコードを送っています。</translation>
    </message>
    <message>
        <source>Check at %1 UTC: %2 in %3 has a code without a name; check your copy of %3</source>
        <translation>%1 UTCのチェック: %3の%2が名前のないコードです。%3の写しを確認してください</translation>
    </message>
    <message>
        <source>Check at %1 UTC: a field could not be decoded; check your copy of the frame</source>
        <translation>%1 UTCのチェック: 解読できない欄があります。フレームの写しを確認してください</translation>
    </message>
</context>
<context>
    <name>ui::CodePage</name>
    <message>
        <source>This character cannot be kept in the analysis (code page 932) and was not entered.</source>
        <translation>この文字は解析結果(コードページ932)に入れられないため、入力しませんでした。</translation>
    </message>
</context>
<context>
    <name>ui::FramePlayer</name>
    <message>
        <source>This system has no sound output to play the recording on.</source>
        <translation>このシステムには録音を再生するサウンド出力がありません。</translation>
    </message>
    <message>
        <source>The sound output &quot;%1&quot; cannot play %2 Hz sound.</source>
        <translation>サウンド出力「%1」は %2 Hz の音を再生できません。</translation>
    </message>
    <message>
        <source>The sound output &quot;%1&quot; could not start.</source>
        <translation>サウンド出力「%1」を開始できませんでした。</translation>
    </message>
</context>
<context>
    <name>ui::FrameTableModel</name>
    <message>
        <source>A frame combined from several stations&apos; copies, %1; not this station&apos;s own reception.</source>
        <translation>複数局の受信を合成したフレーム（%1）。この局自身の受信ではありません。</translation>
    </message>
    <message>
        <source>%1: combined, %2</source>
        <translation>%1: 合成、%2</translation>
    </message>
</context>
<context>
    <name>ui::FrequencyScale</name>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
</context>
<context>
    <name>ui::HeardFrameText</name>
    <message>
        <source>%1 digit %2: %3 (%4), else %5 (%6)</source>
        <translation>%1 の %2 桁目: %3 (%4)、次点 %5 (%6)</translation>
    </message>
    <message>
        <source>%1: heard by no station</source>
        <translation>%1: どの局も受信していません</translation>
    </message>
    <message>
        <source>%1 digit %2: %3 (%4)</source>
        <translation>%1 の %2 桁目: %3 (%4)</translation>
    </message>
    <message>
        <source>%1: %2 (%3)</source>
        <translation>%1: %2 (%3)</translation>
    </message>
</context>
<context>
    <name>ui::InfoPanel</name>
    <message>
        <source>normal</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>at a limit</source>
        <translation>限界値</translation>
    </message>
    <message>
        <source>fault</source>
        <translation>異常</translation>
    </message>
    <message>
        <source>not copied</source>
        <translation>未受信</translation>
    </message>
    <message>
        <source>Legend: ○ normal, △ at a limit, × fault, － not copied</source>
        <translation>凡例: ○ 正常、△ 限界値、× 異常、－ 未受信</translation>
    </message>
    <message>
        <source>Frame health</source>
        <translation>フレームの状態</translation>
    </message>
    <message>
        <source>Colours: daylight</source>
        <translation>色: 日照</translation>
    </message>
    <message>
        <source>Colours: eclipse</source>
        <translation>色: 日陰</translation>
    </message>
    <message>
        <source>The panel&apos;s colours assume daylight. The report keeps the built-in eclipse setting. Press to return to eclipse.</source>
        <translation>パネルの色は日照を前提にしています。解析結果は組み込みの日陰設定のままです。押すと日陰に戻ります。</translation>
    </message>
    <message>
        <source>The panel&apos;s colours assume eclipse, the built-in setting. Press to see this frame&apos;s battery current and solar cell in daylight.</source>
        <translation>パネルの色は組み込みの日陰設定を前提にしています。押すとこのフレームのバッテリ電流と太陽電池を日照で表示します。</translation>
    </message>
    <message>
        <source>volts</source>
        <translation>ボルト</translation>
    </message>
    <message>
        <source>amperes</source>
        <translation>アンペア</translation>
    </message>
    <message>
        <source>degrees Celsius</source>
        <translation>度</translation>
    </message>
</context>
<context>
    <name>ui::KeyboardHelp</name>
    <message>
        <source>Ctrl+O opens a recording of the pass (WAV, FLAC, Ogg Vorbis) in the Recording window: its waterfall and the frames heard in it. Enter on a frame puts it into the boxes; Check all frames checks every frame in turn.</source>
        <translation>Ctrl+O でパスの録音（WAV、FLAC、Ogg Vorbis）を「Recording」ウィンドウで開きます。ウォーターフォールと、録音から聞き取ったフレームを表示します。フレームで Enter を押すとボックスに入ります。「Check all frames」で各フレームを順にチェックします。</translation>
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
        <translation>受信したフレームを、固定語VOKAの後ろのH0～Fの欄に入力します。
欄が桁数(2桁、AとBは4桁)に達すると次の欄へ移り、最後の欄の後はCheckへ移ります。
紙に書かれたとおりに、グループの間に空白を入れて入力できます。短いグループの後の空白でも次の欄へ移り、空白は欄に入りません。Checkで数字を入力すると、H0からフレームを入力し直します。
フレーム全体(11個の欄、前に時刻とVOKAがあってもよい、未受信の欄は -)を欄に貼り付けると、11個の欄すべてに入ります。

Enterキーは、どの欄からでも(解析結果の欄からでも)Checkを実行します。
Ctrl+N、次のフレーム: 11個の欄を空にしてH0へ移ります。
Alt+HでH0へ、Alt+Rで解析結果の欄へ、Alt+Lで解析結果の最新のブロックの先頭へ、Alt+Pでパネルへ移ります。
解析結果の欄では、Ctrl+Enterで改行し、Ctrl+Tabでタブを入力します。
TabとShift+Tabでコントロール間を移動します。
メニューキー、Shift+F10、Alt+Space、またはダイアログの右クリックでウィンドウメニューが開きます。バージョン情報はそのメニューと下のボタンから開きます。
EscまたはCloseでVeskarを終了します。保存していない解析結果があるときは、先に確認します。</translation>
    </message>
    <message>
        <source>Ctrl+P opens the pass view: this run&apos;s Checks and logs of earlier passes as charts and a table.
F9 sends the last Check to the station&apos;s telemetry servers; Station…, Send and Reception report… are in the window menu too.</source>
        <translation>Ctrl+P でパスビューを開きます（この実行のチェックと過去のパスのログを、グラフと表で表示）。
F9 で最後のチェックを局のテレメトリーサーバーへ送ります。「局の設定…」「送信」「受信報告…」はウィンドウメニューにもあります。</translation>
    </message>
    <message>
        <source>Ctrl+L opens the Listen window, Listen… in the window menu: it listens to the pass as it happens, from a capture device or an SDR program&apos;s UDP audio, and shows it live in the Recording window.</source>
        <translation>Ctrl+L でライブ受信ウィンドウ (ウィンドウメニューの「ライブ受信…」) を開きます。キャプチャデバイスや SDR プログラムの UDP 音声からパスをその場で聞き取り、録音ウィンドウにライブで表示します。</translation>
    </message>
</context>
<context>
    <name>ui::ListenJob</name>
    <message>
        <source>Listening stopped: %1</source>
        <translation>受信が止まりました: %1</translation>
    </message>
</context>
<context>
    <name>ui::ListenWindow</name>
    <message>
        <source>Listen</source>
        <translation>ライブ受信</translation>
    </message>
    <message>
        <source>No sound</source>
        <translation>音声なし</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>レベル</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>レベル:</translation>
    </message>
    <message>
        <source>Chec&amp;k each frame as it is heard</source>
        <translation>受信したフレームをすぐにチェック(&amp;K)</translation>
    </message>
    <message>
        <source>Each frame decided goes into the dialog and is checked at once, headed with the time it was heard; it is sent when the station sends every Check</source>
        <translation>確定した各フレームをダイアログに入れてすぐにチェックし、見出しには受信した時刻が入ります。局の設定で毎回のチェックを送信するときは送信もします</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>メッセージ</translation>
    </message>
    <message>
        <source>Choose the source and Start; the pass shows in the Recording window.</source>
        <translation>入力元を選んで「開始」を押してください。パスは録音ウィンドウに表示されます。</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>入力元</translation>
    </message>
    <message>
        <source>Capture &amp;device:</source>
        <translation>キャプチャデバイス(&amp;D):</translation>
    </message>
    <message>
        <source>&amp;UDP port:</source>
        <translation>UDP ポート(&amp;U):</translation>
    </message>
    <message>
        <source>Capture device</source>
        <translation>キャプチャデバイス</translation>
    </message>
    <message>
        <source>UDP port</source>
        <translation>UDP ポート</translation>
    </message>
    <message>
        <source>On 127.0.0.1: 48 kHz 16-bit mono audio, as gqrx and SDR++ send it</source>
        <translation>127.0.0.1 で受けます: gqrx や SDR++ が送る 48 kHz、16 ビット、モノラルの音声</translation>
    </message>
    <message>
        <source>on 127.0.0.1, 48 kHz audio as gqrx and SDR++ send it</source>
        <translation>127.0.0.1、gqrx や SDR++ が送る 48 kHz の音声</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>開始(&amp;S)</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>停止(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>閉じる(&amp;C)</translation>
    </message>
    <message>
        <source>Start listening</source>
        <translation>受信を開始</translation>
    </message>
    <message>
        <source>Stop listening</source>
        <translation>受信を停止</translation>
    </message>
    <message>
        <source>The Listen window&apos;s keys:
Alt+D chooses a capture device of the sound server, Alt+U the UDP port an SDR program sends its audio to.
Alt+S starts listening, Alt+T stops it (so does Cancel or Esc in the Recording window, which shows the pass as it is heard).
Alt+K checks each frame in the dialog as soon as it is heard.
Esc or Alt+C closes this window; listening goes on until it is stopped. F1 shows these keys.</source>
        <translation>ライブ受信ウィンドウのキー:
Alt+D でサウンドサーバーのキャプチャデバイスを、Alt+U で SDR プログラムが音声を送る UDP ポートを選びます。
Alt+S で受信を開始し、Alt+T で停止します (受信中のパスを表示する録音ウィンドウの「キャンセル」や Esc でも停止します)。
Alt+K で、受信したフレームをすぐにダイアログでチェックするかを切り替えます。
Esc または Alt+C でこのウィンドウを閉じます。受信は停止するまで続きます。F1 でこのキーの一覧を表示します。</translation>
    </message>
    <message>
        <source>Default capture device</source>
        <translation>既定のキャプチャデバイス</translation>
    </message>
    <message>
        <source>The choices could not be saved in &quot;%1&quot;.</source>
        <translation>選択を「%1」に保存できませんでした。</translation>
    </message>
    <message>
        <source>UDP port %1</source>
        <translation>UDP ポート %1</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; for the recordings could not be made; nothing is heard until it can be.</source>
        <translation>録音用のフォルダー「%1」を作成できませんでした。作成できるまで受信しません。</translation>
    </message>
    <message>
        <source>Listening to %1…</source>
        <translation>%1 を受信中…</translation>
    </message>
    <message>
        <source>Stopping: the last frames are decided and the recording is closed…</source>
        <translation>停止中: 最後のフレームを確定し、録音を閉じています…</translation>
    </message>
    <message>
        <source>%1 dBFS</source>
        <translation>%1 dBFS</translation>
    </message>
    <message>
        <source>The pass is kept in &quot;%1&quot;.</source>
        <translation>パスを「%1」に保存しました。</translation>
    </message>
    <message numerus="yes">
        <source>The audio is kept in %n files, the first &quot;%1&quot;.</source>
        <translation>
            <numerusform>音声を %n 個のファイルに保存しました。最初のファイルは「%1」です。</numerusform>
        </translation>
    </message>
    <message>
        <source>Stopped after %1 s.</source>
        <translation>%1 秒で停止しました。</translation>
    </message>
    <message>
        <source>&amp;Listen…	Ctrl+L</source>
        <translation>ライブ受信(&amp;L)…	Ctrl+L</translation>
    </message>
</context>
<context>
    <name>ui::PanelPresenter</name>
    <message>
        <source>Last Check</source>
        <translation>最後のチェック</translation>
    </message>
    <message>
        <source>%1 as typed</source>
        <translation>入力中の%1</translation>
    </message>
    <message>
        <source>Not a %1-digit hexadecimal number: read as %2</source>
        <translation>%1桁の16進数ではありません: %2として読みます</translation>
    </message>
    <message>
        <source>Field %1 of the frame after VOKA</source>
        <translation>VOKAの後ろのフレームの欄%1</translation>
    </message>
    <message>
        <source>%1 %2 read as %3</source>
        <translation>%1 %2 は %3 として読みます</translation>
    </message>
    <message>
        <source>%1 %2: %3</source>
        <translation>%1 %2: %3</translation>
    </message>
</context>
<context>
    <name>ui::PassCharts</name>
    <message>
        <source>Sun sensor</source>
        <translation>太陽センサ</translation>
    </message>
    <message>
        <source>UTC, %1</source>
        <translation>UTC、%1</translation>
    </message>
    <message>
        <source>Status word and sun sensor</source>
        <translation>ステータスワードと太陽センサ</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>at a limit</source>
        <translation>限界値</translation>
    </message>
    <message>
        <source>fault</source>
        <translation>異常</translation>
    </message>
    <message>
        <source>Times in UTC. Shaded: the classification&apos;s bands.</source>
        <translation>時刻は UTC。網掛けは判定の範囲。</translation>
    </message>
    <message>
        <source>Log: %1</source>
        <translation>ログ: %1</translation>
    </message>
    <message>
        <source>Veskar pass view</source>
        <translation>Veskar パスビュー</translation>
    </message>
    <message>
        <source>The PNG picture could not be made.</source>
        <translation>PNG 画像を作成できませんでした。</translation>
    </message>
    <message>
        <source>combined</source>
        <translation>合成</translation>
    </message>
    <message>
        <source>White inside: a frame combined from several stations&apos; copies.</source>
        <translation>白抜き: 複数局の受信を合成したフレーム。</translation>
    </message>
    <message>
        <source>Combined from several stations&apos; copies: %1</source>
        <translation>複数局の受信を合成: %1</translation>
    </message>
</context>
<context>
    <name>ui::PassView</name>
    <message>
        <source>Frame logs (*.log *.txt);;All files (*)</source>
        <translation>フレームログ (*.log *.txt);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Pass view — %1</source>
        <translation>パスビュー — %1</translation>
    </message>
    <message>
        <source>This run</source>
        <translation>この実行</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Open log…</source>
        <translation>ログを開く(&amp;O)…</translation>
    </message>
    <message>
        <source>&amp;Save frames…</source>
        <translation>フレームを保存(&amp;S)…</translation>
    </message>
    <message>
        <source>Export &amp;charts…</source>
        <translation>グラフを書き出す(&amp;C)…</translation>
    </message>
    <message>
        <source>Export &amp;table…</source>
        <translation>表を書き出す(&amp;T)…</translation>
    </message>
    <message>
        <source>&amp;Remove log</source>
        <translation>ログを外す(&amp;R)</translation>
    </message>
    <message>
        <source>Clos&amp;e</source>
        <translation>閉じる(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <source>Zoom to &amp;pass</source>
        <translation>パスに合わせる(&amp;P)</translation>
    </message>
    <message>
        <source>Zoom to &amp;selection</source>
        <translation>選択範囲に合わせる(&amp;S)</translation>
    </message>
    <message>
        <source>Show &amp;all</source>
        <translation>全体を表示(&amp;A)</translation>
    </message>
    <message>
        <source>S&amp;ort by this column</source>
        <translation>この列で並べ替え(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Keys of the pass view</source>
        <translation>パスビューのキー(&amp;K)</translation>
    </message>
    <message>
        <source>On a chart: wheel or + − zoom, drag or ← → pan, Home shows all, ↑ ↓ other charts. F1: keys.</source>
        <translation>グラフ上: ホイールか + − で拡大縮小、ドラッグか ← → で移動、Home で全体、↑ ↓ で他のグラフ。F1: キー一覧。</translation>
    </message>
    <message>
        <source>Select a frame to see its analysis block.</source>
        <translation>フレームを選ぶと解析結果を表示します。</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>フレーム</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>メッセージ</translation>
    </message>
    <message numerus="yes">
        <source>Reading %n log(s)…</source>
        <translation>
            <numerusform>%n 個のログを読み込み中…</numerusform>
        </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Reading the logs was cancelled; no pass was added.</source>
        <translation>ログの読み込みを取り消しました。パスは追加されていません。</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 を読み込めません: %2</translation>
    </message>
    <message>
        <source>%1 is a saved analysis (the main dialog&apos;s result text), not a frame log, so it was not opened. A log has one frame a line: Save frames… (Ctrl+S) here writes this run&apos;s frames as one, and veskar-cw writes one from a recording.</source>
        <translation>%1 は保存された解析結果 (メインダイアログの結果テキスト) で、フレームログではないため開きませんでした。ログは 1 行に 1 フレームです。この画面の「フレームを保存」(Ctrl+S) でこの実行のフレームをログとして保存でき、veskar-cw は録音からログを作ります。</translation>
    </message>
    <message numerus="yes">
        <source>%n log(s) opened.</source>
        <translation>
            <numerusform>%n 個のログを開きました。</numerusform>
        </translation>
    </message>
    <message>
        <source>See Messages for the lines that were not frames or did not decode.</source>
        <translation>フレームでない行や解析できなかった行は「メッセージ」を参照してください。</translation>
    </message>
    <message>
        <source>This run has no frames to save; nothing was written to &quot;%1&quot;.</source>
        <translation>この実行には保存するフレームがありません。&quot;%1&quot; には何も書き込んでいません。</translation>
    </message>
    <message>
        <source>The frames could not be saved to &quot;%1&quot;: %2</source>
        <translation>フレームを &quot;%1&quot; に保存できませんでした: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n frame(s) saved to &quot;%1&quot;.</source>
        <translation>
            <numerusform>%n 個のフレームを &quot;%1&quot; に保存しました。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n frame(s) have a field that a log line cannot hold; they are kept there as comments.</source>
        <translation>
            <numerusform>%n 個のフレームにはログの行に書けないフィールドがあるため、コメントとして残しました。</numerusform>
        </translation>
    </message>
    <message>
        <source>The table could not be exported to &quot;%1&quot;: %2</source>
        <translation>表を &quot;%1&quot; に書き出せませんでした: %2</translation>
    </message>
    <message>
        <source>The table was exported to &quot;%1&quot;.</source>
        <translation>表を &quot;%1&quot; に書き出しました。</translation>
    </message>
    <message>
        <source>The charts could not be exported to &quot;%1&quot;: %2</source>
        <translation>グラフを &quot;%1&quot; に書き出せませんでした: %2</translation>
    </message>
    <message>
        <source>The charts were exported to &quot;%1&quot;.</source>
        <translation>グラフを &quot;%1&quot; に書き出しました。</translation>
    </message>
    <message>
        <source>Select a frame of a log in the table to remove that log; this run&apos;s frames stay.</source>
        <translation>外すログのフレームを表で選んでください。この実行のフレームは外せません。</translation>
    </message>
    <message>
        <source>The log %1 was removed from the view; its file is unchanged.</source>
        <translation>ログ %1 を表示から外しました。ファイルはそのままです。</translation>
    </message>
    <message>
        <source>There are no frames to zoom to.</source>
        <translation>合わせるフレームがありません。</translation>
    </message>
    <message>
        <source>Select rows of the table to zoom to them.</source>
        <translation>合わせる行を表で選んでください。</translation>
    </message>
    <message>
        <source>Sorted by %1, ascending.</source>
        <translation>%1 で昇順に並べ替えました。</translation>
    </message>
    <message>
        <source>Sorted by %1, descending.</source>
        <translation>%1 で降順に並べ替えました。</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Table, charts, frame, buttons in turn</source>
        <translation>表、グラフ、フレーム、ボタンの順に移動</translation>
    </message>
    <message>
        <source>Up, Down</source>
        <translation>↑、↓</translation>
    </message>
    <message>
        <source>On a chart: the chart above or below</source>
        <translation>グラフ上: 上か下のグラフへ</translation>
    </message>
    <message>
        <source>+, −, mouse wheel</source>
        <translation>+、−、マウスホイール</translation>
    </message>
    <message>
        <source>On a chart: zoom in or out</source>
        <translation>グラフ上: 拡大・縮小</translation>
    </message>
    <message>
        <source>Left, Right, drag</source>
        <translation>←、→、ドラッグ</translation>
    </message>
    <message>
        <source>On a chart: move along the time</source>
        <translation>グラフ上: 時間軸に沿って移動</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>On a chart: show all</source>
        <translation>グラフ上: 全体を表示</translation>
    </message>
    <message>
        <source>Shift+arrows</source>
        <translation>Shift+矢印</translation>
    </message>
    <message>
        <source>In the table: select several rows</source>
        <translation>表: 複数の行を選択</translation>
    </message>
    <message>
        <source>Menu, Shift+F10</source>
        <translation>Menu、Shift+F10</translation>
    </message>
    <message>
        <source>The items of the table or the charts</source>
        <translation>表やグラフのメニュー</translation>
    </message>
    <message>
        <source>Alt, F10</source>
        <translation>Alt、F10</translation>
    </message>
    <message>
        <source>The menus</source>
        <translation>メニュー</translation>
    </message>
    <message>
        <source>Keys of the pass view</source>
        <translation>パスビューのキー</translation>
    </message>
    <message>
        <source>Open log</source>
        <translation>ログを開く</translation>
    </message>
    <message>
        <source>This run has no frames to save yet.</source>
        <translation>この実行にはまだ保存するフレームがありません。</translation>
    </message>
    <message>
        <source>Save frames</source>
        <translation>フレームを保存</translation>
    </message>
    <message>
        <source>Export charts</source>
        <translation>グラフを書き出す</translation>
    </message>
    <message>
        <source>PNG picture (*.png);;SVG drawing (*.svg)</source>
        <translation>PNG 画像 (*.png);;SVG 図 (*.svg)</translation>
    </message>
    <message>
        <source>Export table</source>
        <translation>表を書き出す</translation>
    </message>
    <message>
        <source>CSV (*.csv);;All files (*)</source>
        <translation>CSV (*.csv);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Pass view	Ctrl+P</source>
        <translation>パスビュー	Ctrl+P</translation>
    </message>
    <message>
        <source>A frame combined from several stations&apos; copies, %1; not this station&apos;s own reception.</source>
        <translation>複数局の受信を合成したフレーム（%1）。この局自身の受信ではありません。</translation>
    </message>
</context>
<context>
    <name>ui::ReceptionReportDialog</name>
    <message>
        <source>Save the reception report</source>
        <translation>受信レポートの保存</translation>
    </message>
    <message>
        <source>HTML page (*.html)</source>
        <translation>HTML ページ (*.html)</translation>
    </message>
    <message>
        <source>Text (*.txt)</source>
        <translation>テキスト (*.txt)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Reception report</source>
        <translation>受信レポート</translation>
    </message>
    <message>
        <source>Frames in the report</source>
        <translation>レポートに入れるフレーム</translation>
    </message>
    <message>
        <source>Plain text (UTF-8)</source>
        <translation>テキスト (UTF-8)</translation>
    </message>
    <message>
        <source>HTML page</source>
        <translation>HTML ページ</translation>
    </message>
    <message>
        <source>&amp;Frames of this run to report (untick the ones to leave out):</source>
        <translation>レポートに入れるこの実行のフレーム(&amp;F)（除くものはチェックを外す）:</translation>
    </message>
    <message>
        <source>F&amp;ormat:</source>
        <translation>形式(&amp;O):</translation>
    </message>
    <message>
        <source>No station is set up: the report will say so (window menu, Station…).</source>
        <translation>局が設定されていません。レポートにはその旨が記されます（ウィンドウメニューの「局…」）。</translation>
    </message>
    <message>
        <source>The reception report could not be saved to &quot;%1&quot;.

%2</source>
        <translation>受信レポートを「%1」に保存できませんでした。

%2</translation>
    </message>
</context>
<context>
    <name>ui::RecordingJob</name>
    <message>
        <source>&quot;%1&quot; could not be read as audio: %2</source>
        <translation>「%1」を音声として読み込めませんでした: %2</translation>
    </message>
</context>
<context>
    <name>ui::RecordingWindow</name>
    <message>
        <source>Recording</source>
        <translation>録音</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>メッセージ</translation>
    </message>
    <message>
        <source>&amp;Frames heard:</source>
        <translation>受信したフレーム(&amp;F):</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Time (UTC)</source>
        <translation>時刻 (UTC)</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>フレーム</translation>
    </message>
    <message>
        <source>SNR (dB)</source>
        <translation>SNR (dB)</translation>
    </message>
    <message>
        <source>WPM</source>
        <translation>WPM</translation>
    </message>
    <message>
        <source>Frames heard</source>
        <translation>受信したフレーム</translation>
    </message>
    <message>
        <source>Enter or a double-click puts the frame into the boxes; doubtful characters are marked, their runner-up in the row&apos;s tooltip; the number is the frame&apos;s band on the waterfall</source>
        <translation>Enter キーかダブルクリックでフレームを入力欄に入れます。疑わしい文字には印が付き、次点の候補は行のツールチップにあります。番号はウォーターフォール上のフレームの帯の番号です</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>開く(&amp;O)…</translation>
    </message>
    <message>
        <source>Open a recording</source>
        <translation>録音を開く</translation>
    </message>
    <message>
        <source>No recording</source>
        <translation>録音なし</translation>
    </message>
    <message>
        <source>Recording file</source>
        <translation>録音ファイル</translation>
    </message>
    <message>
        <source>YYYY-MM-DDTHH:MM:SSZ</source>
        <comment>the form of a UTC time, as typed; keep the letters T and Z</comment>
        <translation>YYYY-MM-DDTHH:MM:SSZ</translation>
    </message>
    <message>
        <source>Start of the recording, UTC</source>
        <translation>録音の開始時刻 (UTC)</translation>
    </message>
    <message>
        <source>Taken from a SatNOGS file name; type it for another recording</source>
        <translation>SatNOGS のファイル名から取ります。ほかの録音では入力してください</translation>
    </message>
    <message>
        <source>&amp;Start (UTC):</source>
        <translation>開始 (UTC)(&amp;S):</translation>
    </message>
    <message>
        <source>Zoom &amp;in</source>
        <translation>拡大(&amp;I)</translation>
    </message>
    <message>
        <source>Zoom in, plus in the waterfall</source>
        <translation>拡大 (ウォーターフォールでは +)</translation>
    </message>
    <message>
        <source>Zoom ou&amp;t</source>
        <translation>縮小(&amp;T)</translation>
    </message>
    <message>
        <source>Zoom out, minus in the waterfall</source>
        <translation>縮小 (ウォーターフォールでは -)</translation>
    </message>
    <message>
        <source>Decoding progress</source>
        <translation>デコードの進行状況</translation>
    </message>
    <message>
        <source>Ca&amp;ncel</source>
        <translation>キャンセル(&amp;N)</translation>
    </message>
    <message>
        <source>Cancel the decoding</source>
        <translation>デコードをキャンセル</translation>
    </message>
    <message>
        <source>&amp;Use this frame</source>
        <translation>このフレームを使用(&amp;U)</translation>
    </message>
    <message>
        <source>Use this frame</source>
        <translation>このフレームを使用</translation>
    </message>
    <message>
        <source>Check &amp;all frames</source>
        <translation>全フレームをチェック(&amp;A)</translation>
    </message>
    <message>
        <source>Check all frames</source>
        <translation>全フレームをチェック</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>閉じる(&amp;C)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>&amp;Play frame</source>
        <translation>フレームを再生(&amp;P)</translation>
    </message>
    <message>
        <source>Play the selected frame</source>
        <translation>選択したフレームを再生</translation>
    </message>
    <message>
        <source>&amp;Half speed</source>
        <translation>半速(&amp;H)</translation>
    </message>
    <message>
        <source>Play at half speed</source>
        <translation>半分の速さで再生</translation>
    </message>
    <message>
        <source>&amp;Band-pass</source>
        <translation>バンドパス(&amp;B)</translation>
    </message>
    <message>
        <source>Play through a band-pass filter around the tone</source>
        <translation>トーンの周りのバンドパスフィルターを通して再生</translation>
    </message>
    <message>
        <source>Recordings (*.wav *.flac *.ogg *.oga);;All files (*)</source>
        <translation>録音 (*.wav *.flac *.ogg *.oga);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>The time in the name of &quot;%1&quot; cannot be used (%2): give the start of the recording, or its frames go without a time.</source>
        <translation>「%1」の名前の時刻は使えません (%2)。録音の開始時刻を入力してください。入力しないとフレームに時刻が付きません。</translation>
    </message>
    <message>
        <source>Decoding &quot;%1&quot;…</source>
        <translation>「%1」をデコード中…</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>キャンセルしました</translation>
    </message>
    <message>
        <source>Only part of &quot;%1&quot; could be read: %2</source>
        <translation>「%1」は一部しか読み込めませんでした: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n frame(s) heard in %1 s of &quot;%2&quot;. Stretches without usable audio: %3, the first %4; characters there are doubtful.</source>
        <translation>
            <numerusform>「%2」の %1 秒で %n 個のフレームを受信しました。使える音声のない区間: %3 か所、最初は %4。そこの文字は疑わしいものとします。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Decoding of &quot;%1&quot; cancelled after %2 s; %n frame(s) heard so far.</source>
        <translation>
            <numerusform>「%1」のデコードを %2 秒でキャンセルしました。それまでに %n 個のフレームを受信しました。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n frame(s) heard in %1 s of &quot;%2&quot;.</source>
        <translation>
            <numerusform>「%2」の %1 秒で %n 個のフレームを受信しました。</numerusform>
        </translation>
    </message>
    <message>
        <source>+%1 s</source>
        <translation>+%1 秒</translation>
    </message>
    <message>
        <source>Track T%1, %2 Hz</source>
        <translation>トラック T%1、%2 Hz</translation>
    </message>
    <message>
        <source>Every character is sure</source>
        <translation>すべての文字が確実です</translation>
    </message>
    <message>
        <source>Doubtful:
%1</source>
        <translation>疑わしい文字:
%1</translation>
    </message>
    <message>
        <source>Band %1 on the waterfall, on track T%2</source>
        <translation>ウォーターフォールの帯 %1 (トラック T%2)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a UTC time like 2026-03-14T09:26:53Z: %2.</source>
        <translation>「%1」は 2026-03-14T09:26:53Z のような UTC 時刻ではありません: %2。</translation>
    </message>
    <message>
        <source>%1 pixels a second</source>
        <translation>1 秒あたり %1 ピクセル</translation>
    </message>
    <message>
        <source>This stretch was not decided as a frame of the beacon; it is not checked.</source>
        <translation>この区間はビーコンのフレームと判定されなかったため、チェックしません。</translation>
    </message>
    <message numerus="yes">
        <source>%n frame(s) checked.</source>
        <translation>
            <numerusform>%n 個のフレームをチェックしました。</numerusform>
        </translation>
    </message>
    <message>
        <source>Plays the selected frame&apos;s stretch of the recording</source>
        <translation>選択したフレームの区間を録音から再生します</translation>
    </message>
    <message>
        <source>Sto&amp;p</source>
        <translation>停止(&amp;P)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be read as audio: %2</source>
        <translation>「%1」を音声として読み込めませんでした: %2</translation>
    </message>
    <message>
        <source>Open recording…	Ctrl+O</source>
        <translation>録音を開く…	Ctrl+O</translation>
    </message>
    <message>
        <source>Stop listening before opening a recording: the pass heard now is shown until then.</source>
        <translation>録音を開く前に受信を停止してください。それまでは受信中のパスを表示します。</translation>
    </message>
    <message>
        <source>Listening to %1</source>
        <translation>%1 を受信中</translation>
    </message>
    <message>
        <source>Listening</source>
        <translation>受信中</translation>
    </message>
    <message>
        <source>Stop listening</source>
        <translation>受信を停止</translation>
    </message>
    <message>
        <source>Listening to %1; frames join the list as they are decided.</source>
        <translation>%1 を受信中です。フレームは確定したものから一覧に加わります。</translation>
    </message>
    <message numerus="yes">
        <source>Listening to %1: %n frame(s) heard.</source>
        <translation>
            <numerusform>%1 を受信中: %n 個のフレームを受信しました。</numerusform>
        </translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>停止しました</translation>
    </message>
    <message>
        <source>nothing was recorded.</source>
        <translation>録音はありません。</translation>
    </message>
    <message>
        <source>the pass is kept in &quot;%1&quot;.</source>
        <translation>パスを「%1」に保存しました。</translation>
    </message>
    <message numerus="yes">
        <source>it is kept in %n files, the first &quot;%1&quot;.</source>
        <translation>
            <numerusform>%n 個のファイルに保存しました。最初のファイルは「%1」です。</numerusform>
        </translation>
    </message>
    <message>
        <source>Not recorded</source>
        <translation>録音なし</translation>
    </message>
    <message numerus="yes">
        <source>%n frame(s) heard in %1 s from %2;</source>
        <translation>
            <numerusform>%2 から %1 秒で %n 個のフレームを受信しました。</numerusform>
        </translation>
    </message>
    <message>
        <source>Heard by</source>
        <translation>受信局</translation>
    </message>
    <message>
        <source>Open fol&amp;der…</source>
        <translation>フォルダーを開く(&amp;D)…</translation>
    </message>
    <message>
        <source>Open a folder of recordings of a pass</source>
        <translation>パスの録音のフォルダーを開く</translation>
    </message>
    <message>
        <source>A folder fetched by veskar-satnogs: each recording named by its station</source>
        <translation>veskar-satnogs で取得したフォルダー: 各録音を局名で表示します</translation>
    </message>
    <message>
        <source>Open recordings</source>
        <translation>録音を開く</translation>
    </message>
    <message>
        <source>Open a folder of recordings</source>
        <translation>録音のフォルダーを開く</translation>
    </message>
    <message numerus="yes">
        <source>%n combined frame(s) checked; none is sent as this station&apos;s reception.</source>
        <translation>
            <numerusform>合成したフレームを %n 個チェックしました。どれも自局の受信としては送信しません。</numerusform>
        </translation>
    </message>
    <message>
        <source>The Recording window&apos;s keys:
Ctrl+O or Alt+O opens a recording, or several stations&apos; recordings of a pass chosen together; Alt+D opens a folder of them fetched by veskar-satnogs. Alt+S goes to the start (UTC), to type it when the file&apos;s name does not give it (of several, the first recording without one).
Esc cancels a running decoding, or stops listening to a pass heard live (so does Alt+N, Cancel); with neither it closes the window, as Alt+C does.

In the waterfall (Tab to it, or click it): Left and Right scroll a little, Page Up and Page Down a whole view, Home and End go to the start and the end; + and - zoom in and out (Ctrl++ and Ctrl+- anywhere in the window, Alt+I and Alt+T too); Up and Down select the frame before or after. Each frame is a numbered band, numbered as in the list; T1, T2… name the tracked tones.

Alt+F, or Tab from the waterfall, goes to the list of frames: Up and Down select a frame and the waterfall shows it; Enter or Alt+U puts it into the dialog&apos;s boxes (Use this frame). Alt+A checks all frames in turn, each block headed with the time it was heard. Of several recordings, the list holds the combined frames: a character&apos;s tooltip says what each station heard there, and a combined frame is never sent as this station&apos;s reception.
Alt+P plays the selected frame (Alt+H: at half speed, Alt+B: through a band-pass filter). F1 shows these keys.</source>
        <translation>録音ウィンドウのキー:
Ctrl+O または Alt+O で録音を開きます。複数の局が録音した同じパスの録音をまとめて選ぶこともできます。Alt+D で veskar-satnogs が取得した録音のフォルダーを開きます。Alt+S で開始時刻 (UTC) の欄へ移ります。ファイル名から分からないときに入力します (複数のときは、開始時刻のない最初の録音のもの)。
Esc で実行中のデコードをキャンセルし、ライブで受信中のパスなら受信を停止します (Alt+N の「キャンセル」も同じ)。どちらでもなければ、Alt+C と同じくウィンドウを閉じます。

ウォーターフォール (Tab で移るか、クリック) では: ← と → で少しずつ、Page Up と Page Down で一画面ずつスクロールし、Home と End で先頭と末尾へ移ります。+ と - で拡大・縮小します (ウィンドウ内のどこでも Ctrl++ と Ctrl+-、Alt+I と Alt+T でも)。↑ と ↓ で前後のフレームを選びます。各フレームは番号付きの帯で、番号は一覧と同じです。T1、T2… は追跡したトーンの名前です。

Alt+F か、ウォーターフォールから Tab でフレームの一覧へ移ります: ↑ と ↓ でフレームを選ぶと、ウォーターフォールがそのフレームを表示します。Enter または Alt+U でフレームをダイアログの入力欄に入れます (このフレームを使用)。Alt+A で全フレームを順にチェックし、各ブロックの見出しには受信した時刻が入ります。複数の録音では一覧は合成したフレームで、文字のツールチップに各局がそこで受信した文字が出ます。合成したフレームは自局の受信としては送信しません。
Alt+P で選択したフレームを再生します (Alt+H: 半速、Alt+B: バンドパスフィルターを通す)。F1 でこのキーの一覧を表示します。</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; cannot be read: %2</source>
        <translation>フォルダー「%1」を読み込めません: %2</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; holds no recordings.</source>
        <translation>フォルダー「%1」に録音がありません。</translation>
    </message>
    <message numerus="yes">
        <source>%n recording(s) of a pass</source>
        <translation>
            <numerusform>パスの録音 %n 件</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Decoding %n recording(s) one after another…</source>
        <translation>
            <numerusform>%n 件の録音を順にデコードしています…</numerusform>
        </translation>
    </message>
    <message>
        <source>Decoded %1 of %2 recordings…</source>
        <translation>%2 件中 %1 件の録音をデコードしました…</translation>
    </message>
    <message>
        <source>%1 (no start)</source>
        <translation>%1 (開始時刻なし)</translation>
    </message>
    <message>
        <source>Heard by %1</source>
        <translation>受信局: %1</translation>
    </message>
    <message>
        <source>Band %1 on the waterfall of each station that heard it</source>
        <translation>受信した各局のウォーターフォールの帯 %1</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <comment>heard by so many of the stations of the pass</comment>
        <translation>%2 局中 %1 局</translation>
    </message>
    <message>
        <source>no start</source>
        <translation>開始時刻なし</translation>
    </message>
    <message>
        <source>%1: the recording has no start, so it is not combined</source>
        <translation>%1: 録音の開始時刻が分からないため、合成していません</translation>
    </message>
    <message numerus="yes">
        <source>%n frame(s) combined from %1 of %2 recordings.</source>
        <translation>
            <numerusform>%2 件中 %1 件の録音から %n 個のフレームを合成しました。</numerusform>
        </translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not decoded (cancelled).</source>
        <translation>「%1」はデコードしていません (キャンセル)。</translation>
    </message>
    <message>
        <source>Decoding of &quot;%1&quot; cancelled after %2 s.</source>
        <translation>「%1」のデコードを %2 秒でキャンセルしました。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no start (%2): it is left out of combining; type its start in Start (UTC).</source>
        <translation>「%1」には開始時刻がありません (%2)。合成から外しました。「開始 (UTC)」に開始時刻を入力してください。</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: %2.</source>
        <translation>「%1」: %2。</translation>
    </message>
    <message numerus="yes">
        <source>&quot;%1&quot;: %n stretch(es) without usable audio, the first %2; characters there are doubtful.</source>
        <translation>
            <numerusform>「%1」: 使える音声のない区間が %n か所あります (最初は %2)。そこの文字は不確かです。</numerusform>
        </translation>
    </message>
    <message>
        <source>The pass&apos;s start, from its recordings</source>
        <translation>録音から得たパスの開始時刻</translation>
    </message>
    <message>
        <source>The start of &quot;%1&quot;, which its name and metadata do not give</source>
        <translation>「%1」の開始時刻 (ファイル名とメタデータからは分かりません)</translation>
    </message>
    <message>
        <source>Plays the selected frame&apos;s stretch of the recording of the station that heard it loudest</source>
        <translation>選択したフレームの区間を、最も強く受信した局の録音で再生します</translation>
    </message>
    <message>
        <source>its name gives none (satnogs_ID_TIME or veskar_TIME) and no metadata lies beside it</source>
        <translation>ファイル名から分からず (satnogs_ID_TIME または veskar_TIME)、メタデータもありません</translation>
    </message>
</context>
<context>
    <name>ui::SendingLine</name>
    <message>
        <source>Sent %1, queued %2, failed %3</source>
        <translation>送信済み %1、待機 %2、失敗 %3</translation>
    </message>
    <message>
        <source>Nothing sent yet</source>
        <translation>まだ送信していません</translation>
    </message>
    <message numerus="yes">
        <source>, held back %n heard below %1</source>
        <translation>
            <numerusform>、保留 %n (信頼度 %1 未満)</numerusform>
        </translation>
    </message>
    <message>
        <source>Not sent: %1</source>
        <translation>未送信: %1</translation>
    </message>
    <message>
        <source>Outbox unusable</source>
        <translation>送信待ちファイルを使えません</translation>
    </message>
</context>
<context>
    <name>ui::Services</name>
    <message>
        <source>The analysis has changes that are not saved. Save them before Veskar closes?</source>
        <translation>解析結果に保存していない変更があります。Veskarを終了する前に保存しますか?</translation>
    </message>
</context>
<context>
    <name>ui::Sharing</name>
    <message>
        <source>&amp;Station…</source>
        <translation>局(&amp;S)…</translation>
    </message>
    <message>
        <source>Sen&amp;d</source>
        <translation>送信(&amp;D)</translation>
    </message>
    <message>
        <source>Re&amp;try now</source>
        <translation>今すぐ再送(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Reception report…</source>
        <translation>受信レポート(&amp;R)…</translation>
    </message>
    <message>
        <source>Retry now</source>
        <translation>今すぐ再送</translation>
    </message>
    <message>
        <source>The saved station cannot be used; nothing is sent until it is saved again.

%1</source>
        <translation>保存された局は使えません。もう一度保存するまで何も送信しません。

%1</translation>
    </message>
    <message>
        <source>Set up the station first: window menu, Station…</source>
        <translation>先に局を設定してください（ウィンドウメニューの「局…」）。</translation>
    </message>
    <message>
        <source>There is no Check to send yet.</source>
        <translation>送信するチェックがまだありません。</translation>
    </message>
    <message>
        <source>no telemetry server is ticked in the Station dialog</source>
        <translation>局ダイアログでテレメトリサーバーが選ばれていません</translation>
    </message>
    <message>
        <source>no ticked server can be posted to: %1</source>
        <translation>選ばれたサーバーのどれにも送信できません: %1</translation>
    </message>
    <message>
        <source>This frame is not sent: %1.</source>
        <translation>このフレームは送信しません: %1。</translation>
    </message>
    <message>
        <source>This frame is not sent to %1.</source>
        <translation>このフレームは %1 には送信しません。</translation>
    </message>
    <message>
        <source>sent to %1 at %2</source>
        <translation>%2 に %1 へ送信済み</translation>
    </message>
    <message>
        <source>refused by %1 at %2: %3</source>
        <translation>%2 に %1 が拒否: %3</translation>
    </message>
    <message>
        <source>waiting for %1, being sent now</source>
        <translation>%1 へ送信待ち（送信中）</translation>
    </message>
    <message>
        <source>waiting for %1, next attempt at %2</source>
        <translation>%1 へ送信待ち（次回 %2）</translation>
    </message>
    <message>
        <source>This frame, heard at %1, was already sent:</source>
        <translation>%1 に受信したこのフレームは送信済みです:</translation>
    </message>
    <message>
        <source>This frame, heard at %1, is already in the outbox:</source>
        <translation>%1 に受信したこのフレームはすでに送信箱にあります:</translation>
    </message>
    <message>
        <source>Send it again to every server ticked in the Station dialog?</source>
        <translation>局ダイアログで選ばれたすべてのサーバーへもう一度送信しますか?</translation>
    </message>
    <message>
        <source>Send &amp;again</source>
        <translation>もう一度送信(&amp;A)</translation>
    </message>
    <message>
        <source>No frame waits to be sent again: every frame was sent or is being sent now.</source>
        <translation>再送を待つフレームはありません。すべて送信済みか、送信中です。</translation>
    </message>
    <message>
        <source>%1 refused the frame %2 heard at %3:

%4</source>
        <translation>%1 が %3 に受信したフレーム %2 を拒否しました:

%4</translation>
    </message>
    <message>
        <source>Last problem: %1</source>
        <translation>最後の問題: %1</translation>
    </message>
    <message>
        <source>Last held back: %1</source>
        <translation>最後の保留: %1</translation>
    </message>
    <message>
        <source>Frames cannot be queued or sent.

%1

The Checks stay in the result; nothing was sent.</source>
        <translation>フレームを送信箱に入れることも送信することもできません。

%1

チェックの結果はそのまま残ります。何も送信していません。</translation>
    </message>
    <message>
        <source>%1

The station is used until Veskar ends.</source>
        <translation>%1

この局は Veskar を終了するまで使います。</translation>
    </message>
    <message>
        <source>a frame combined from several stations&apos; recordings (%1) is not this station&apos;s reception</source>
        <translation>複数の局の録音から合成したフレーム (%1) は自局の受信ではありません</translation>
    </message>
</context>
<context>
    <name>ui::StationDialog</name>
    <message>
        <source>Station</source>
        <translation>局</translation>
    </message>
    <message>
        <source>e.g. JA1ABC</source>
        <translation>例: JA1ABC</translation>
    </message>
    <message>
        <source>Call sign</source>
        <translation>コールサイン</translation>
    </message>
    <message>
        <source>e.g. PM95uo</source>
        <translation>例: PM95uo</translation>
    </message>
    <message>
        <source>Locator</source>
        <translation>ロケーター</translation>
    </message>
    <message>
        <source>Maidenhead locator of 4, 6 or 8 characters</source>
        <translation>4、6、8 文字のグリッドロケーター</translation>
    </message>
    <message>
        <source>35.6 or 33.9S</source>
        <translation>35.6 または 33.9S</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>緯度</translation>
    </message>
    <message>
        <source>Latitude in decimal degrees, north positive or with N or S</source>
        <translation>緯度（10 進の度、北が正、または N か S を付ける）</translation>
    </message>
    <message>
        <source>139.7 or 56.2W</source>
        <translation>139.7 または 56.2W</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>経度</translation>
    </message>
    <message>
        <source>Longitude in decimal degrees, east positive or with E or W</source>
        <translation>経度（10 進の度、東が正、または E か W を付ける）</translation>
    </message>
    <message>
        <source>1 to 99999</source>
        <translation>1～99999</translation>
    </message>
    <message>
        <source>NORAD number</source>
        <translation>NORAD 番号</translation>
    </message>
    <message>
        <source>The satellite&apos;s NORAD catalogue number</source>
        <translation>衛星の NORAD カタログ番号</translation>
    </message>
    <message>
        <source>optional, e.g. 437.375</source>
        <translation>省略可、例: 437.375</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>周波数</translation>
    </message>
    <message>
        <source>Send every Check to the servers at once</source>
        <translation>チェックのたびにすぐサーバーへ送信する</translation>
    </message>
    <message>
        <source>Forward heard frames from confidence</source>
        <translation>録音から聞き取ったフレームを転送する確度</translation>
    </message>
    <message>
        <source>A frame heard in a recording with a character less likely than this is sent only after you checked its amber boxes by hand</source>
        <translation>この確度に満たない文字を含む録音のフレームは、黄色の欄を手で確かめてから送信します</translation>
    </message>
    <message>
        <source>L&amp;atitude, longitude:</source>
        <translation>緯度、経度(&amp;A):</translation>
    </message>
    <message>
        <source>&amp;Call sign:</source>
        <translation>コールサイン(&amp;C):</translation>
    </message>
    <message>
        <source>&amp;Locator:</source>
        <translation>ロケーター(&amp;L):</translation>
    </message>
    <message>
        <source>&amp;NORAD number:</source>
        <translation>NORAD 番号(&amp;N):</translation>
    </message>
    <message>
        <source>&amp;Frequency (MHz):</source>
        <translation>周波数 (MHz)(&amp;F):</translation>
    </message>
    <message>
        <source>Forward heard frames from c&amp;onfidence:</source>
        <translation>転送する確度(&amp;O):</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>送信</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Telemetry servers</source>
        <translation>テレメトリサーバー</translation>
    </message>
    <message>
        <source>A&amp;dd server</source>
        <translation>サーバーを追加(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Remove server</source>
        <translation>サーバーを削除(&amp;R)</translation>
    </message>
    <message>
        <source>%1 is not a locator: 4, 6 or 8 characters such as PM95 or PM95uo.</source>
        <translation>%1 はロケーターではありません。PM95 や PM95uo のような 4、6、8 文字です。</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Server %1</source>
        <translation>サーバー %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>A call sign is letters and digits (with at least one of each), with an optional suffix after a slash, for example JA1ABC or JA1ABC/P.</source>
        <translation>コールサインは英字と数字（それぞれ 1 文字以上）で、スラッシュの後に接尾辞を付けられます。例: JA1ABC、JA1ABC/P。</translation>
    </message>
    <message>
        <source>A Maidenhead locator has 4, 6 or 8 characters: two letters A to R, two digits, then optionally two letters a to x and two digits (for example PM95vq).</source>
        <translation>グリッドロケーターは 4、6、8 文字です。A～R の英字 2 文字、数字 2 文字、続けて a～x の英字 2 文字と数字 2 文字を付けられます（例: PM95vq）。</translation>
    </message>
    <message>
        <source>Give the locator or the latitude and longitude.</source>
        <translation>ロケーターか、緯度と経度を入力してください。</translation>
    </message>
    <message>
        <source>Give the latitude in decimal degrees, -90 to 90 (for example 35.6 or 35.6N).</source>
        <translation>緯度を 10 進の度で、-90～90 の範囲で入力してください（例: 35.6、35.6N）。</translation>
    </message>
    <message>
        <source>The latitude must lie between -90 to 90.</source>
        <translation>緯度は -90～90 の範囲です。</translation>
    </message>
    <message>
        <source>Give the longitude in decimal degrees, -180 to 180 (for example 35.6 or 35.6E).</source>
        <translation>経度を 10 進の度で、-180～180 の範囲で入力してください（例: 35.6、35.6E）。</translation>
    </message>
    <message>
        <source>The longitude must lie between -180 to 180.</source>
        <translation>経度は -180～180 の範囲です。</translation>
    </message>
    <message>
        <source>Give the satellite&apos;s NORAD catalogue number, a whole number from 1 to 99999.</source>
        <translation>衛星の NORAD カタログ番号を 1～99999 の整数で入力してください。</translation>
    </message>
    <message>
        <source>Give the receiving frequency in MHz (for example 437.375), or leave it empty.</source>
        <translation>受信周波数を MHz で入力するか（例: 437.375）、空けておいてください。</translation>
    </message>
    <message>
        <source>A server&apos;s address is an http:// or https:// URL with a host and no blanks, for example https://example.org/api/telemetry/.</source>
        <translation>サーバーのアドレスは、ホストを含み空白のない http:// か https:// の URL です。例: https://example.org/api/telemetry/</translation>
    </message>
    <message>
        <source>Give the confidence from which heard frames are forwarded as a number from 0 to 1 (for example 0.99), or leave it empty for 0.99.</source>
        <translation>聞き取ったフレームを転送する確度を 0～1 の数で入力するか（例: 0.99）、空けて 0.99 にしてください。</translation>
    </message>
    <message>
        <source>&amp;Telemetry servers (each frame is posted to every server ticked):</source>
        <translation>テレメトリサーバー(&amp;T)（フレームは選ばれたすべてのサーバーへ送信）:</translation>
    </message>
</context>
<context>
    <name>ui::StationSettings</name>
    <message>
        <source>The station could not be saved: %1.</source>
        <translation>局を保存できませんでした: %1。</translation>
    </message>
</context>
<context>
    <name>ui::TemplateDialog</name>
    <message>
        <source>Veskar, VOKA-I beacon telemetry</source>
        <translation>Veskar、VOKA-Iビーコンテレメトリ</translation>
    </message>
    <message>
        <source>Veskar icon</source>
        <translation>Veskarのアイコン</translation>
    </message>
    <message>
        <source>Decoration</source>
        <translation>装飾</translation>
    </message>
    <message>
        <source>Mi&amp;nimise</source>
        <translation>最小化(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>閉じる(&amp;C)</translation>
    </message>
</context>
<context>
    <name>ui::Waterfall</name>
    <message>
        <source>Waterfall</source>
        <translation>ウォーターフォール</translation>
    </message>
    <message>
        <source>The recording&apos;s spectrum over time, with the tracked tones and the frames heard; arrows, Page Up and Page Down, Home and End scroll, plus and minus zoom, Up and Down select a frame; the list of frames holds the same</source>
        <translation>録音のスペクトルの時間変化。追跡したトーンと受信したフレームを表示します。矢印キー、Page Up と Page Down、Home と End でスクロール、+ と - で拡大・縮小、↑ と ↓ でフレームを選択します。フレームの一覧にも同じ内容があります</translation>
    </message>
    <message>
        <source>T%1</source>
        <comment>a tone track on the waterfall</comment>
        <translation>T%1</translation>
    </message>
    <message>
        <source>Waterfall of %1</source>
        <translation>%1 のウォーターフォール</translation>
    </message>
</context>
</TS>
