#!/usr/bin/env bash
# Writes the seeds of the media harnesses with the ffmpeg command: a few tiny frames in each
# container the program reads (MediaFileFuzzer), the heads of those files (StreamProbeFuzzer)
# and tiny pictures (PictureFuzzer), into <folder>/<harness>/; then touches <folder>/written.
# usage: fuzz/media-seeds.sh <folder>
set -euo pipefail
out=$1
rm -rf "$out"
media=$out/MediaFileFuzzer
pictures=$out/PictureFuzzer
heads=$out/StreamProbeFuzzer
mkdir -p "$media" "$pictures" "$heads"

ff() { ffmpeg -nostdin -y -v error "$@"; }
# Three frames of 32x24 and as long a tone; MPEG audio and Windows Media take 32 kHz and up.
video=(-f lavfi -i testsrc2=size=32x24:rate=25:duration=0.12)
tone=(-f lavfi -i sine=frequency=440:sample_rate=8000:duration=0.12)
wide=(-f lavfi -i sine=frequency=440:sample_rate=32000:duration=0.12)

ff "${video[@]}" "${tone[@]}" -c:v mpeg4 -c:a pcm_s16le "$media/mpeg4-pcm.avi"
ff "${video[@]}" "${tone[@]}" -c:v mjpeg -c:a adpcm_ima_wav "$media/mjpeg-adpcm.avi"
ff "${video[@]}" -c:v rawvideo -pix_fmt bgr24 "$media/rgb24.avi"
ff "${tone[@]}" -c:a pcm_s16le "$media/pcm.wav"
ff "${tone[@]}" -c:a adpcm_ima_wav "$media/adpcm.wav"
ff "${video[@]}" "${wide[@]}" -c:v mpeg1video -c:a mp2 -f mpeg "$media/mpeg1-program.mpg"
ff "${video[@]}" "${wide[@]}" -c:v mpeg2video -c:a mp2 -f vob "$media/mpeg2-program.mpg"
ff "${video[@]}" "${wide[@]}" -c:v mpeg2video -c:a mp2 -f mpegts "$media/mpeg2-transport.ts"
ff "${video[@]}" "${wide[@]}" -c:v wmv2 -c:a wmav2 -f asf "$media/wmv2-wma2.wmv"
ff "${video[@]}" "${wide[@]}" -c:v mpeg4 -c:a aac -f mp4 "$media/mpeg4-aac.mp4"
ff "${video[@]}" "${tone[@]}" -c:v mjpeg -c:a pcm_s16le -f mov "$media/mjpeg-pcm.mov"
# DV has one frame size per system: a single NTSC frame.
ff -f lavfi -i testsrc2=size=720x480:rate=30000/1001 -frames:v 1 -c:v dvvideo -pix_fmt yuv411p -f dv "$media/ntsc.dv"
for file in "$media"/*; do head -c 4096 "$file" > "$heads/$(basename "$file")"; done

picture=(-f lavfi -i testsrc2=size=8x6:rate=1 -frames:v 1)
ff "${picture[@]}" -c:v png "$pictures/picture.png"
ff "${picture[@]}" -c:v bmp "$pictures/picture.bmp"
ff "${picture[@]}" -c:v mjpeg -pix_fmt yuvj420p "$pictures/picture.jpg"
ff "${picture[@]}" -c:v gif "$pictures/picture.gif"
ff "${picture[@]}" -c:v tiff "$pictures/picture.tif"
ff "${picture[@]}" -c:v bmp -f ico "$pictures/picture.ico"
touch "$out/written"
